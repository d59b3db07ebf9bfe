/*
 * Sorts an order's lines by course, then either cuts them into one group per course or folds equal
 * lines into single rows. Both start from sortedByCourse and work on copies, so the incoming list
 * stays as it is. A separate helper works out the Wolt price difference of one line.
 */
#include "extensions/product_groups.h"

#include "extensions/num_extension.h"

#include <algorithm>
#include <map>

namespace {

std::vector<OrderProductModel> sortedByCourse(const ImmList<OrderProductModel>& lines) {
    std::vector<OrderProductModel> sorted = lines.toVector();
    // Sorts by the minor key first. The groupIndex pass must come last and be stable, or the
    // productIndex order inside a course is lost: (2,1), (1,2), (1,1) as group and product become
    // (2,1), (1,1), (1,2), then (1,1), (1,2), (2,1).
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.productIndex < b.productIndex; });
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.groupIndex < b.groupIndex; });
    return sorted;
}

} // namespace

std::vector<ProductGroupModel> productListToGroups(const ImmList<OrderProductModel>& lines) {
    // The map keeps its keys ascending, which gives the courses their order. Gaps make no empty
    // groups: indexes 0 and 5 give two groups, and no lines give none.
    std::map<std::int64_t, std::vector<OrderProductModel>> buckets;
    for (auto& line : sortedByCourse(lines))
        buckets[line.groupIndex].push_back(std::move(line));
    std::vector<ProductGroupModel> groups;
    groups.reserve(buckets.size());
    for (auto& [index, bucket] : buckets)
        groups.push_back(ProductGroupModel{ImmList<OrderProductModel>(std::move(bucket))});
    return groups;
}

std::vector<OrderProductModel> mergeProducts(const ImmList<OrderProductModel>& lines) {
    // An option is compared by what it is and what it costs, not by the saved row that carries it.
    const auto sameOption = [](const ProductOptionDto& a, const ProductOptionDto& b) {
        return a.optionId == b.optionId && a.option == b.option && a.quantity == b.quantity &&
               a.optionGroupQuantity == b.optionGroupQuantity && a.price == b.price;
    };
    // groupIndex is not compared, so equal lines of different courses fold together. Options are
    // matched by position; the same ones in another order keep lines apart.
    const auto sameLine = [&](const OrderProductModel& a, const OrderProductModel& b) {
        return a.productId == b.productId && a.manualPrice == b.manualPrice &&
               a.woltDiscountedPrice == b.woltDiscountedPrice &&
               std::equal(a.options.begin(), a.options.end(), b.options.begin(), b.options.end(), sameOption);
    };
    // Each merged line beside the first line it folded, which the later ones are compared with.
    std::vector<std::pair<OrderProductModel, OrderProductModel>> merged;
    for (const auto& line : sortedByCourse(lines)) {
        // Compares with the untouched first line, because the folded copy's option quantities have
        // grown and would no longer match.
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const auto& m) { return sameLine(m.first, line); });
        if (it == merged.end()) {
            merged.emplace_back(line, line);
            continue;
        }
        // A line's options are charged once per line, so folded lines add their options' quantities too.
        std::vector<ProductOptionDto> options = it->second.options.toVector();
        // Indexing line.options is in range because sameLine requires equally many options. Lines
        // of quantity 2 and 1, each with one option of quantity 1, fold to quantity 3 with option
        // quantity 2.
        for (std::size_t i = 0; i < options.size(); ++i)
            options[i].quantity += line.options[i].quantity;
        it->second =
            copyWith(it->second, set(&OrderProductModel::quantity, it->second.quantity + line.quantity),
                     set(&OrderProductModel::options, ImmList<ProductOptionDto>(std::move(options))));
    }
    std::vector<OrderProductModel> out;
    out.reserve(merged.size());
    for (auto& m : merged)
        out.push_back(std::move(m.second));
    return out;
}

Decimal OrderProductModelExtension::totalWithOpTaxtionsAndWoltDiscount(const OrderProductModel& line) {
    if (!line.product || !line.product->woltDetails)
        return Decimal(0);
    const auto& wolt = *line.product->woltDetails;
    // The line's own discounted price wins over the product's total. With quantity 3, 10.00 here
    // and 8.00 below, the result is 6.00.
    const double a = line.woltDiscountedPrice.value_or(wolt.totalPrice);
    const double b = wolt.discountedPrice.value_or(wolt.price);
    return Decimal(static_cast<long>(line.quantity)) * (NumExtension::d(a) - NumExtension::d(b));
}
