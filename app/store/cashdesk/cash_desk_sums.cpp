/*
 * Sorts a cash desk's transactions by type into lists and totals, then works out the cash expected
 * in the drawer. One pass fills the sales, pay-in and pay-out lists and adds up safe drops and
 * bonuses. The expected amount comes after that pass because it reads the three lists back,
 * counting their cash entries only.
 */
#include "store/cashdesk/cash_desk_sums.h"

namespace {

double amountOf(const TransactionModel& t) {
    return t.amount.value_or(0.0);
}

// The name must equal "Cash" exactly; a transaction with no payment method is not cash.
bool isCash(const TransactionModel& t) {
    return t.paymentMethod && t.paymentMethod->name == "Cash";
}

double cashSum(const std::vector<TransactionModel>& list) {
    double sum = 0;
    for (const auto& t : list)
        if (isCash(t))
            sum += amountOf(t);
    return sum;
}

} // namespace

CashDeskSums computeCashDeskSums(const std::optional<SessionBusinessEntitiesModel>& desk,
                                 const std::vector<TransactionModel>& transactions) {
    CashDeskSums sums;
    sums.openingBalance = desk ? desk->balanceAtOpening.value_or(0.0) : 0.0;
    for (const auto& t : transactions) {
        if (!t.transactionType)
            continue;
        switch (*t.transactionType) {
        case TransactionType::Sales:
            sums.revenueTransactions.push_back(t);
            break;
        case TransactionType::PAY_IN:
            sums.incomeTransactions.push_back(t);
            break;
        case TransactionType::PAY_OUT:
            sums.expenseTransactions.push_back(t);
            break;
        case TransactionType::SafeDrop:
            sums.safeDropTransactionAmount += amountOf(t);
            break;
        case TransactionType::Bonus:
            sums.bonusTransactionAmount += amountOf(t);
            break;
        case TransactionType::Other:
        case TransactionType::Refunded:
            break;
        }
    }
    // Opening 100, cash sales 50, a card sale of 30, cash pay-in 20, cash pay-out 10 and a drop of
    // 40 give 120; the card sale and bonuses stay out.
    sums.expectedAmount = sums.openingBalance + cashSum(sums.revenueTransactions) +
                          cashSum(sums.incomeTransactions) - cashSum(sums.expenseTransactions) -
                          sums.safeDropTransactionAmount;
    return sums;
}
