// The board's surfaces show what the demo's platform and Wolt Drive orders were charged: the card
// and the list row show the amount, and the totals under the lines (the expanded card's, the list
// details') start from the sum of the rows shown and name the difference to the charge in one row,
// so every figure adds up to it to the cent.
#include "models/order/order_post_dto.h"
#include "pages/menu_page/expanded_order_details.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_details_rules.h"
#include "rest/order_seed.h"
#include "rest/sim_state.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    std::string label;
    // Signed: a row that takes off reads negative.
    std::string amount;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.label << ' ' << row.amount;
}

// The money rows of a totals block, up to the amount that holds them.
std::vector<Row> moneyRows(const std::vector<TotalsLine>& lines) {
    std::vector<Row> rows;
    for (const auto& line : lines) {
        if (line.kind == TotalsLine::Kind::Divider)
            break;
        if (line.kind != TotalsLine::Kind::Row || !line.amount)
            continue;
        // The Wolt Drive fee after its discount reads in place of the fee above it.
        if (line.label == QStringLiteral("deliveryTab.deliveryDiscountedFee")) {
            for (auto& row : rows)
                if (row.label == "deliveryTab.deliveryFee")
                    row.amount = line.amount->toStringAsFixed(2);
            continue;
        }
        rows.push_back(
            {line.label.toStdString(), ((line.negative ? -*line.amount : *line.amount)).toStringAsFixed(2)});
    }
    return rows;
}

Decimal sum(const std::vector<Row>& rows) {
    Decimal total;
    for (const auto& row : rows)
        total += Decimal::parse(row.amount);
    return total;
}

} // namespace

TEST(ChargedAmountSurfaces, TheDemosPlatformAndWoltDriveOrdersShowWhatWasCharged) {
    SimState state;
    seedDemoOrders(state);
    struct Case {
        std::int64_t id;
        const char* charged;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        // Bolt: its rows at Bolt's prices (9.90 + 1.50 + 3.20), the platform charged 11.70.
        {102, "11.70", {{"orderInfo.subtotal", "14.60"}, {"orderInfo.platformPrice", "-2.90"}}},
        // Wolt: what it charged (the control), its rows at Wolt's prices brought to it.
        {103, "39.00", {{"orderInfo.subtotal", "32.70"}, {"orderInfo.platformPrice", "6.30"}}},
        // A web-shop delivery by Wolt Drive: the lines and the Wolt Drive fee the shop charged.
        {108, "16.90", {{"orderInfo.subtotal", "13.00"}, {"deliveryTab.deliveryFee", "3.90"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto order = recordFromJson<OrderPostDto>(*findById(state.orders, c.id));
        const Decimal charged = Decimal::parse(c.charged);
        EXPECT_EQ(OrderCardRules::toPay(order, std::nullopt), charged) << "the card and the list row";
        EXPECT_EQ(OrderDetailsRules::toPay(order, std::nullopt), charged);

        const auto expanded = ExpandedOrderDetailsRules::details(order, OrderCardContext{}, "en");
        EXPECT_EQ(expanded.toPayAmount, charged) << "the expanded card";
        EXPECT_EQ(moneyRows(expanded.totals), c.rows);
        EXPECT_EQ(sum(moneyRows(expanded.totals)), charged);
        Decimal linesShown;
        for (const auto& line : expanded.lines)
            if (line.kind == DetailsLine::Kind::Product && !line.isDeleted)
                linesShown += line.amount;
        for (const auto& line : order.orderProducts)
            for (const auto& option : line.options)
                linesShown += Decimal::fromDouble(option.price.value_or(0)) *
                              Decimal(static_cast<long long>(option.quantity));
        EXPECT_EQ(Decimal::parse(moneyRows(expanded.totals).front().amount), linesShown)
            << "the subtotal is the rows";

        const auto details = OrderDetailsRules::summary(order, std::nullopt);
        EXPECT_EQ(moneyRows(details), c.rows) << "the list row's details";
        EXPECT_EQ(sum(moneyRows(details)), charged);
    }
}
