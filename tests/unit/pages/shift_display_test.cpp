/*
 * Checks the display side of the shift pages: translated texts, times, colours, labels and
 * blurring from CashDeskDisplay, the amounts per payment method from CashDeskListState, and the
 * row updates of TransactionRowsModel. Two builders supply payment methods and pay-in
 * transactions. The list tests feed whole transaction lists in and look at the sums or at the
 * signals the model sends.
 */
#include "extensions/cash_desk_display.h"
#include "pages/shift_page/cash_desk_list_state.h"
#include "pages/shift_page/transactions_page/transaction_rows_model.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

PaymentMethodsModel method(std::int64_t id, const char* name) {
    // The values go in by position, so their order has to match the fields of PaymentMethodsModel.
    return PaymentMethodsModel{id, name, true, true, 3};
}

// Passing nullopt for the method gives a transaction that belongs to no payment method.
TransactionModel paid(std::int64_t id, double amount, std::optional<PaymentMethodsModel> by) {
    TransactionModel t;
    t.id = id;
    t.transactionType = TransactionType::PAY_IN;
    t.amount = amount;
    t.paymentMethod = std::move(by);
    return t;
}

// Answers two keys from code. For other keys it returns a null string, which Qt takes as "no
// translation", so the key itself is shown.
class Texts : public QTranslator {
public:
    QString translate(const char*, const char* key, const char*, int) const override {
        if (QString::fromUtf8(key) == "errors.active")
            return QStringLiteral("Open: {}");
        if (QString::fromUtf8(key) == "errors.activeNamed")
            return QStringLiteral("Open: {cashboxNames}.");
        return {};
    }
    // A QTranslator with no file loaded reports itself as empty, so one that answers from code has
    // to say otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(ShiftDisplay, TranslationsTakePositionalAndNamedArguments) {
    Texts texts;
    QCoreApplication::installTranslator(&texts);
    const QVariantMap named{{"cashboxNames", "Bar, Kitchen"}};
    // Both kinds of argument are passed each time: "{}" takes the positional one and
    // "{cashboxNames}" the named one.
    EXPECT_EQ(CashDeskDisplay::translate("errors.active", {"Bar, Kitchen"}, named), "Open: Bar, Kitchen");
    EXPECT_EQ(CashDeskDisplay::translate("errors.activeNamed", {"Bar, Kitchen"}, named),
              "Open: Bar, Kitchen.");
    // Without a translation or arguments the text comes back as it is, braces included.
    EXPECT_EQ(CashDeskDisplay::translate("No key here {x}"), "No key here {x}");
    // Translators apply to the whole application, so this one is taken out before other tests run.
    QCoreApplication::removeTranslator(&texts);
}

TEST(ShiftDisplay, TimesShowInTheTerminalsClockWithTheirBlanks) {
    // A UTC stamp shows in this terminal's clock (Tallinn, UTC+2 in March); one without a zone
    // is already the terminal's local time.
    const auto utc = *DateTime::tryParse("2024-03-05T07:09:00Z");
    // The list form has a two-digit year and four blanks, the shift form a four-digit year and
    // three. The hour is 07:09 + 2 h = 09:09, which holds where the local zone is UTC+2 on that
    // date.
    EXPECT_EQ(CashDeskDisplay::listTime(utc), "05/03/24    09:09");
    EXPECT_EQ(CashDeskDisplay::shiftTime(utc), "05/03/2024   09:09");
    const auto local = *DateTime::tryParse("2009-12-31T23:59:59");
    EXPECT_EQ(CashDeskDisplay::listTime(local), "31/12/09    23:59");
    EXPECT_EQ(CashDeskDisplay::shiftTime(local), "31/12/2009   23:59");
    // Past midnight in the terminal's clock the day moves on.
    EXPECT_EQ(CashDeskDisplay::shiftTime(*DateTime::tryParse("2026-12-16T22:30:00Z")), "17/12/2026   00:30");
}

TEST(ShiftDisplay, AmountColoursAndMethodLabels) {
    const QColor red = QColor::fromRgba(0xFFFF5C5C), green = QColor::fromRgba(0xFF6DCD77);
    // Of these, just PAY_OUT and SafeDrop are red. A refund and a missing type both count as
    // green.
    const std::vector<std::pair<std::optional<TransactionType>, QColor>> colours{
        {TransactionType::PAY_OUT, red},    {TransactionType::SafeDrop, red},
        {TransactionType::PAY_IN, green},   {TransactionType::Sales, green},
        {TransactionType::Bonus, green},    {TransactionType::Other, green},
        {TransactionType::Refunded, green}, {std::nullopt, green}};
    for (const auto& [type, colour] : colours)
        EXPECT_EQ(CashDeskDisplay::amountColor(type), colour) << (type ? enumName(*type) : "none");

    // Names match by exact case: "Cash" has its own label, while "cash" falls to "other" like an
    // unknown name.
    const std::vector<std::pair<std::string, QString>> labels{
        {"Bonus", "paymentMethodTypes.bonus"}, {"Online", "paymentMethodTypes.online"},
        {"Card", "paymentMethodTypes.card"},   {"Cash", "paymentMethodTypes.cash"},
        {"cash", "paymentMethodTypes.other"},  {"Voucher", "paymentMethodTypes.other"}};
    for (const auto& [name, key] : labels)
        EXPECT_EQ(CashDeskDisplay::paymentMethodLabelKey(name), key) << name;
}

TEST(ShiftDisplay, FinanceIsBlurredOnlyWhenTheAccountSaysSo) {
    // No branch, or a branch without an account, means not blurred; it takes an account holding
    // false to blur.
    EXPECT_FALSE(CashDeskDisplay::isFinanceBlurred(std::nullopt));
    BranchModel branch;
    EXPECT_FALSE(CashDeskDisplay::isFinanceBlurred(branch));
    branch.account = AccountDto{true};
    EXPECT_FALSE(CashDeskDisplay::isFinanceBlurred(branch));
    branch.account = AccountDto{false};
    EXPECT_TRUE(CashDeskDisplay::isFinanceBlurred(branch));
}

TEST(ShiftDisplay, BlocksShowTheBranchMethodsButTotalEverything) {
    BranchModel branch;
    branch.paymentMethods = ImmList<PaymentMethodsModel>(
        {method(1, "Card"), method(2, "Cash"), method(3, "Bonus"), method(4, "Online")});
    // The amounts add up to 20 + 5.5 + 7 + 1 = 33.5, including the bonus and the transaction
    // without a method.
    const std::vector<TransactionModel> transactions{
        paid(1, 20, method(2, "Cash")), paid(2, 5.5, method(1, "Card")), paid(3, 7, method(3, "Bonus")),
        paid(4, 1, std::nullopt)};

    // With true the state lists the cash method alone, yet total() still counts all four
    // transactions.
    CashDeskListState cashOnly(true);
    cashOnly.setTransactionModels(transactions);
    ASSERT_EQ(cashOnly.paymentMethods(branch).size(), 1u);
    EXPECT_EQ(cashOnly.prices(branch), (std::map<std::int64_t, double>{{2, 20.0}}));
    EXPECT_DOUBLE_EQ(cashOnly.total(), 33.5);

    CashDeskListState all(false);
    all.setTransactionModels(transactions);
    std::vector<std::string> names;
    for (const auto& m : all.paymentMethods(branch))
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Card", "Cash", "Online"}));
    // With false the bonus method is left out and the rest keep the branch's order. Online has no
    // transaction and still gets an entry of 0.
    EXPECT_EQ(all.prices(branch), (std::map<std::int64_t, double>{{1, 5.5}, {2, 20.0}, {4, 0.0}}));
    // Without a branch there are no methods to list, whatever the transactions hold.
    EXPECT_TRUE(all.paymentMethods(std::nullopt).empty());
}

TEST(ShiftDisplay, ListRowsGrowWithoutAReset) {
    TransactionRowsModel rows;
    // The spies are attached before the first sync so that they count its signals too.
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    std::vector<TransactionModel> list{paid(1, 1, std::nullopt), paid(2, 2, std::nullopt)};
    rows.sync(list);
    list.push_back(paid(3, 3, std::nullopt));
    rows.sync(list);
    // Each sync sends one insert signal: the first covers both starting rows, the second the
    // appended one.
    ASSERT_EQ(inserted.size(), 2);
    // Argument 1 of rowsInserted is the first new row, which is 2 after two existing rows.
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    // A transaction put in front has to arrive as an insert at row 0, so sync() must find the
    // place and not just append.
    list.insert(list.begin(), paid(4, 4, std::nullopt));
    rows.sync(list);
    ASSERT_EQ(inserted.size(), 3);
    EXPECT_EQ(inserted[2][1].toInt(), 0);
    // paid() sets no category, and the row then shows a dash.
    EXPECT_EQ(rows.data(rows.index(0), TransactionRowsModel::Category).toString(), "-");
    EXPECT_EQ(reset.size(), 0);
    // The new list shares no transaction with the old one, and here the model does reset.
    rows.sync({paid(9, 9, std::nullopt)});
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(rows.rowCount(), 1);
}
