// Every surface shows what the demo's platform and Wolt Drive orders were charged: the card and the
// list row show the amount, and the totals under the lines (the expanded card's, the list details',
// the online dialogs', the history's, the printed bill's) start from the sum of the rows shown and
// name the difference to the charge in one row, so every figure adds up to it to the cent.
#include "extensions/num_extension.h"
#include "models/order/order_post_dto.h"
#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "pages/menu_page/expanded_order_details.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_details_rules.h"
#include "pages/order_history_page/widgets/components/history_details_rules.h"
#include "providers/translation/translation_service.h"
#include "rest/order_history_sim.h"
#include "rest/order_seed.h"
#include "rest/sim_state.h"
#include "store/order_history_state/order_history_cells.h"
#include "store/order_store/order_money.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/customer_receipt.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>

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

// A demo order, what it was charged, and the rows a surface shows above that amount.
struct Charged {
    std::int64_t id;
    const char* charged;
    std::vector<Row> rows;
};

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
    const Charged cases[] = {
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

        // The online dialogs' information panel, the order paid online.
        const auto panel = PaymentTotals::paymentDetails(order, BranchModel{}, true);
        EXPECT_EQ(moneyRows(panel), c.rows) << "the online dialog";
        EXPECT_EQ(sum(moneyRows(panel)), charged);
        const auto amount =
            std::find_if(panel.begin(), panel.end(), [](const TotalsLine& line) { return line.bold; });
        ASSERT_NE(amount, panel.end());
        EXPECT_EQ(amount->amount->toStringAsFixed(2), c.charged) << "the online dialog's amount to pay";
    }
}

// The printed bill: the rows and the fee, less what it takes off, plus the difference to the charge
// make the total, and the amount to pay under the VAT is the charge. It prints its fixed texts as
// written with the screen in Russian: no Cyrillic on the bill of these orders.
TEST(ChargedAmountSurfaces, TheCustomerReceiptPrintsWhatWasCharged) {
    MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    TranslationService::instance().setLocale(QStringLiteral("ru"), QStringLiteral("RU"));
    const auto unload = qScopeGuard([] { TranslationService::instance().unload(); });
    const auto cyrillic = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    };
    SimState state;
    seedDemoOrders(state);
    struct Case {
        std::int64_t id;
        const char* charged;
        std::vector<Row> totals;
    };
    const Case cases[] = {
        {102, "11.70", {{"Vahesumma", "14.60"}, {"Platvormi hind", "-2.90"}, {"Summa kokku", "11.70"}}},
        {103, "39.00", {{"Vahesumma", "32.70"}, {"Platvormi hind", "6.30"}, {"Summa kokku", "39.00"}}},
        // The Wolt Drive fee after its (nil) discount is the fee the total holds.
        {108,
         "16.90",
         {{"Vahesumma", "13.00"},
          {"Kojuvedu", "3.90"},
          {"Tarne soodustus", "0.0%"},
          {"Tarne hind allahindlustusega", "3.90"},
          {"Summa kokku", "16.90"}}},
    };
    auto printed = [](const QString& value) {
        return value.startsWith(QLatin1Char('-')) ? "-" + value.mid(2).toStdString()
                                                  : value.mid(1).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto order = recordFromJson<OrderPostDto>(*findById(state.orders, c.id));
        const auto bill = CustomerReceipt::content(order, std::nullopt, ReceiptSession{});
        std::vector<Row> totals;
        Decimal sum;
        Decimal fee;
        for (const auto& row : bill.totals) {
            const bool percent = row.value.endsWith(QLatin1Char('%'));
            totals.push_back(
                {row.label.toStdString(), percent ? row.value.toStdString() : printed(row.value)});
            if (percent || row.label == QStringLiteral("Summa kokku"))
                continue;
            // The Wolt Drive fee after its discount reads in place of the fee above it.
            if (row.label == QStringLiteral("Kojuvedu") ||
                row.label == QStringLiteral("Tarne hind allahindlustusega"))
                fee = Decimal::parse(totals.back().amount);
            else
                sum += Decimal::parse(totals.back().amount);
        }
        sum += fee;
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(sum.toStringAsFixed(2), c.charged) << "the rows add up to the total";
        ASSERT_FALSE(bill.vat.empty());
        EXPECT_EQ(bill.vat.back().label, QStringLiteral("Tasumisele kuuluv summa:"));
        EXPECT_EQ(printed(bill.vat.back().value), c.charged);
        const auto header = CheckHeader::content(order, CheckForm::Customer, ReceiptSession{});
        QStringList texts{header.typeWord, header.timeLabel};
        for (const auto& row : bill.totals)
            texts << row.label;
        for (const auto& row : bill.vat)
            texts << row.label;
        for (const auto& line : bill.lines)
            for (const auto& option : line.options)
                texts << option.label;
        for (const auto& text : texts)
            EXPECT_FALSE(cyrillic(text)) << text.toStdString();
    }

    // Bolt 102's VAT is of the 11.70 charged, not of the 14.60 of Bolt prices printed: each rate's
    // VAT of the rows (the chicken burger 9.90 less 8.11 without VAT, the coffee 3.20 less 2.62) scaled by
    // 11.70 / 14.60, exactly, then rounded half away from zero to cents as money is printed; the
    // net is the charge less the exact VAT, rounded once.
    const auto bolt = recordFromJson<OrderPostDto>(*findById(state.orders, 102));
    const auto bill = CustomerReceipt::content(bolt, std::nullopt, ReceiptSession{});
    const Decimal factor = Decimal::parse("11.70") / Decimal::parse("14.60");
    const Decimal burgerVat = (Decimal::parse("9.90") - Decimal::parse("8.11")) * factor; // 1.4344…
    const Decimal coffeeVat = (Decimal::parse("3.20") - Decimal::parse("2.62")) * factor; // 0.4647…
    const Decimal net = Decimal::parse("11.70") - burgerVat - coffeeVat;                  // 9.8007…
    ASSERT_EQ(bill.vat.size(), 4u);
    EXPECT_EQ(printed(bill.vat[0].value), net.toStringAsFixed(2));
    EXPECT_EQ(printed(bill.vat[1].value), burgerVat.toStringAsFixed(2));
    EXPECT_EQ(printed(bill.vat[2].value), coffeeVat.toStringAsFixed(2));
    EXPECT_EQ(printed(bill.vat[1].value), "1.43");
    EXPECT_EQ(printed(bill.vat[2].value), "0.46");
    EXPECT_EQ(printed(bill.vat[0].value), "9.80");
    MoneyLocale::set(std::nullopt);
}

// The history's table and details of the same orders once completed: the record keeps the menu's
// prices on its lines, so a Bolt order's rows name the platform's difference; the amount is what was
// charged.
TEST(ChargedAmountSurfaces, TheHistoryDetailsShowWhatWasCharged) {
    MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto resetMoney = qScopeGuard([] { MoneyLocale::set(std::nullopt); });
    SimState state;
    seedDemoOrders(state);
    // A Wolt or Bolt entry is shown with its order as charged, as the details read it: the same rows
    // and difference as the board and the receipt.
    const Charged cases[] = {
        {102, "11.70", {{"orderInfo.subtotal", "14.60"}, {"orderInfo.platformPrice", "-2.90"}}},
        {103, "39.00", {{"orderInfo.subtotal", "32.70"}, {"orderInfo.platformPrice", "6.30"}}},
        {108, "16.90", {{"orderInfo.subtotal", "13.00"}, {"deliveryTab.deliveryFee", "3.90"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Json order = *findById(state.orders, c.id);
        order["orderStatus"] = "Completed";
        const auto entry =
            recordFromJson<OrderHistoryModel>(historyEntryOf(state, order, 900 + c.id, Json::array()));
        EXPECT_EQ(OrderHistoryCells::total(entry).toStringAsFixed(2), c.charged) << "the history's table";
        const auto charged = recordFromJson<OrderPostDto>(order);
        const OrderPostDto* platform = OrderMoney::isPlatformOrder(entry) ? &charged : nullptr;
        const auto lines = HistoryDetailsRules::amountLines(entry, platform);
        const auto amount =
            std::find_if(lines.begin(), lines.end(), [](const TotalsLine& line) { return line.bold; });
        ASSERT_NE(amount, lines.end());
        EXPECT_EQ(amount->amount->toStringAsFixed(2), c.charged);
        const auto rows = moneyRows({lines.begin(), amount});
        EXPECT_EQ(rows, c.rows);
        if (!rows.empty())
            EXPECT_EQ(sum(rows).toStringAsFixed(2), c.charged) << "the rows add up to the amount";
        EXPECT_EQ(HistoryDetailsRules::amountToPay(entry).toStringAsFixed(2), c.charged);
        // The lines above the subtotal add up to it.
        Decimal linesSum;
        for (const auto& line : HistoryDetailsRules::lines(entry, "et", platform)) {
            linesSum += Decimal::parse(line.amountText.mid(1).toStdString());
            for (const auto& option : line.options)
                linesSum += Decimal::parse(option.amountText.mid(1).toStdString());
        }
        EXPECT_EQ(linesSum.toStringAsFixed(2), rows.front().amount);
    }
}
