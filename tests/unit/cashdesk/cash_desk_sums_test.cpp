#include "extensions/transaction_type_extension.h"
#include "store/cashdesk/cash_desk_sums.h"

#include <gtest/gtest.h>

namespace {

TransactionModel tx(TransactionType type, std::optional<double> amount, const char* method) {
    TransactionModel t;
    t.transactionType = type;
    t.amount = amount;
    if (method)
        t.paymentMethod = PaymentMethodsModel{1, method, true, true, std::nullopt};
    return t;
}

SessionBusinessEntitiesModel desk(std::optional<double> opening) {
    SessionBusinessEntitiesModel d;
    d.balanceAtOpening = opening;
    return d;
}

struct ExpectedCashCase {
    const char* name;
    std::vector<TransactionModel> transactions;
    double expected;
};

TEST(CashDeskSums, ExpectedCashCountsOnlyCashSalesPayInsAndPayOutsAndEverySafeDrop) {
    using T = TransactionType;
    const std::vector<ExpectedCashCase> cases{
        {"none", {}, 100},
        {"worked example",
         {tx(T::Sales, 50, "Cash"), tx(T::Sales, 30, "Card"), tx(T::PAY_IN, 20, "Cash"),
          tx(T::PAY_OUT, 10, "Cash"), tx(T::SafeDrop, 40, "Cash")},
         120},
        {"card and online sales", {tx(T::Sales, 30, "Card"), tx(T::Sales, 12, "Online")}, 100},
        {"pay-in and pay-out by card", {tx(T::PAY_IN, 20, "Card"), tx(T::PAY_OUT, 5, "Card")}, 100},
        {"safe drop by card and without method",
         {tx(T::SafeDrop, 15, "Card"), tx(T::SafeDrop, 5, nullptr)},
         80},
        {"bonus, other, refunded",
         {tx(T::Bonus, 7, "Cash"), tx(T::Other, 8, "Cash"), tx(T::Refunded, 9, "Cash")},
         100},
        {"no payment method", {tx(T::Sales, 50, nullptr)}, 100},
        {"name compared exactly", {tx(T::Sales, 50, "cash")}, 100},
        {"missing amount", {tx(T::Sales, std::nullopt, "Cash"), tx(T::SafeDrop, std::nullopt, "Cash")}, 100},
    };
    for (const auto& c : cases) {
        const auto sums = computeCashDeskSums(desk(100), c.transactions);
        EXPECT_DOUBLE_EQ(sums.expectedAmount, c.expected) << c.name;
    }
}

TEST(CashDeskSums, ListsAndSideSums) {
    using T = TransactionType;
    const std::vector<TransactionModel> list{tx(T::Sales, 30, "Card"),  tx(T::PAY_IN, 20, "Cash"),
                                             tx(T::Bonus, 4, "Bonus"),  tx(T::Sales, 5, "Cash"),
                                             tx(T::PAY_OUT, 3, "Card"), tx(T::SafeDrop, 10, "Card"),
                                             tx(T::Bonus, 1.5, nullptr)};
    const auto sums = computeCashDeskSums(desk(std::nullopt), list);
    EXPECT_EQ(sums.openingBalance, 0);
    ASSERT_EQ(sums.revenueTransactions.size(), 2u);
    EXPECT_EQ(sums.revenueTransactions[0].amount, 30);
    EXPECT_EQ(sums.revenueTransactions[1].amount, 5);
    EXPECT_EQ(sums.incomeTransactions.size(), 1u);
    EXPECT_EQ(sums.expenseTransactions.size(), 1u);
    EXPECT_DOUBLE_EQ(sums.safeDropTransactionAmount, 10);
    EXPECT_DOUBLE_EQ(sums.bonusTransactionAmount, 5.5);
    EXPECT_DOUBLE_EQ(sums.expectedAmount, 0 + 5 + 20 - 10);

    const auto empty = computeCashDeskSums(std::nullopt, {});
    EXPECT_EQ(empty.openingBalance, 0);
    EXPECT_EQ(empty.expectedAmount, 0);
}

TEST(TransactionTypes, TitlesByIndexAndTheBookableTypes) {
    using T = TransactionType;
    const std::vector<std::pair<T, QString>> titles{{T::PAY_IN, "shiftPage.income"},
                                                    {T::Sales, "shiftPage.revenue"},
                                                    {T::PAY_OUT, "shiftPage.expenses"},
                                                    {T::SafeDrop, "shiftPage.cashdrop"},
                                                    {T::Bonus, "shiftPage.bonus"},
                                                    {T::Other, "Other"},
                                                    {T::Refunded, "Other"}};
    for (const auto& [type, key] : titles) {
        EXPECT_EQ(TransactionTypeExtension::titleKey(type), key);
        // Without a loaded translation the key shows as it stands.
        EXPECT_EQ(TransactionTypeExtension::title(type), key);
    }
    EXPECT_EQ(enumFromName<TransactionType>("SafeDrop"), T::SafeDrop);

    auto first = TransactionFilter::operationFilters();
    EXPECT_EQ(first, (std::vector<T>{T::PAY_IN, T::PAY_OUT, T::SafeDrop}));
    first.clear();
    EXPECT_EQ(TransactionFilter::operationFilters().size(), 3u);
}

} // namespace
