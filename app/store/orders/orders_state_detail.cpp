/*
 * Runs store tasks in the background with their failures logged, and tallies the products and
 * options of a list of orders into rows for display.
 */
#include "store/orders/orders_state_detail.h"

#include "providers/error_reporter/error_reporter.h"

#include <map>

Q_LOGGING_CATEGORY(lcOrders, "quorvel.orders")

namespace orders_detail {

namespace {
// Logs and rethrows, so the reporter that runDetached wraps around this task still sees the
// failure. Only the pointer in what is kept while the task runs, so the text must outlive it, as a
// string literal does.
QCoro::Task<> logged(QCoro::Task<> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcOrders) << what << "failed:" << e.what();
        throw;
    }
}
} // namespace

void runDetached(QCoro::Task<> task, const char* what) {
    ErrorReporter::guarded(logged(std::move(task), what));
}

std::vector<ProductIngredientCount> productsIngredientsOf(const ImmList<OrderPostDto>& orders) {
    std::vector<ProductIngredientCount> products;
    // The maps hold row positions, not pointers, because push_back can move the rows. Two lines of
    // product 7 with quantities 2 and 3 end as one row counting 5.
    std::map<std::int64_t, std::size_t> productRows;
    std::vector<ProductIngredientCount> options;
    std::map<std::optional<std::int64_t>, std::size_t> optionRows;
    for (const auto& order : orders)
        for (const auto& line : order.orderProducts) {
            auto [productIt, newProduct] = productRows.try_emplace(line.productId, products.size());
            if (newProduct) {
                ProductIngredientCount row;
                row.productId = line.productId;
                if (line.product)
                    row.nameTranslations = line.product->nameTranslations;
                products.push_back(std::move(row));
            }
            products[productIt->second].count += line.quantity;
            for (const auto& option : line.options) {
                // Options without an id share the one nullopt key, so they are counted together in
                // a single row.
                auto [optionIt, newOption] = optionRows.try_emplace(option.optionId, options.size());
                if (newOption) {
                    ProductIngredientCount row;
                    row.ingredientId = option.optionId;
                    if (option.option)
                        row.nameTranslations = option.option->nameTranslations;
                    options.push_back(std::move(row));
                }
                // A line's quantity does not multiply its options.
                options[optionIt->second].count += option.quantity;
            }
        }
    products.insert(products.end(), options.begin(), options.end());
    return products;
}

} // namespace orders_detail
