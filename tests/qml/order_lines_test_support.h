#pragma once

// Order lines over the sim's demo menu for the line lists in Qt Quick tests: two courses of a
// dine-in order as the order pages will hand them to the lists.
#include "pages/single_offline_order_page/widgets/product_groups_view.h"
#include "rest/sim_state.h"
#include "store/OrderProductsState/order_products_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

class OrderLinesTestSupport : public QObject {
    Q_OBJECT
public:
    // Course I: 2 Cheeseburger with 30 g of Cheddar, 1 Lemonade (manual price allowed); course II:
    // 3 Coffee, 1 Chicken burger, 1 Cheeseburger.
    static ImmList<OrderProductModel> demoLines() {
        SimState sim;
        seedDemoBranch(sim);
        const auto product = [&](std::int64_t id) {
            auto p = recordFromJson<ProductDto>(*findById(sim.products, id));
            p.isManualPrice = id == 3;
            return p;
        };
        std::vector<OrderProductModel> lines;
        const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> spec = {
            {1, 2, 0}, {3, 1, 0}, {4, 3, 1}, {2, 1, 1}, {1, 1, 1}};
        std::int64_t index = 0;
        for (const auto& [id, quantity, group] : spec) {
            OrderProductModel line;
            line.productId = id;
            line.quantity = quantity;
            line.groupIndex = group;
            line.productIndex = index++;
            line.product = product(id);
            lines.push_back(line);
        }
        // The first line carries a priced option, shown under it with what it adds.
        OptionDto cheddar;
        cheddar.id = 901;
        cheddar.nameTranslations = LocalizedNames({{"en", "Cheddar"}, {"et", "Cheddar"}});
        cheddar.units = "g";
        ProductOptionDto option;
        option.optionId = 901;
        option.quantity = 1;
        option.price = 1.2;
        option.optionGroupQuantity = 30;
        option.option = cheddar;
        lines[0].options = ImmList<ProductOptionDto>({option});
        return ImmList<OrderProductModel>(std::move(lines));
    }

    Q_INVOKABLE OrderProductsState* demoOrderProducts() {
        auto* state = new OrderProductsState(demoLines());
        QQmlEngine::setObjectOwnership(state, QQmlEngine::JavaScriptOwnership);
        return state;
    }
    // The demo lines plus a line marked deleted and one of quantity 0 in course I, for the
    // read-only list.
    Q_INVOKABLE QVariant demoProducts() {
        auto lines = demoLines().toVector();
        auto deleted = lines[1];
        deleted.productId = 4;
        deleted.isDeleted = true;
        auto empty = lines[0];
        empty.productId = 2;
        empty.quantity = 0;
        lines.push_back(deleted);
        lines.push_back(empty);
        return ProductGroupsView::productsValue(ImmList<OrderProductModel>(std::move(lines)));
    }
};
