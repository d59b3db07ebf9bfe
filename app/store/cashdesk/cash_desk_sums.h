#pragma once

#include "models/cashdesk/session_model.h"
#include "models/cashdesk/transaction_model.h"

#include <optional>
#include <vector>

// The figures of one cash desk drawn from its transactions. Amounts are added
// in list order as doubles; a transaction without an amount counts 0.
struct CashDeskSums {
    double openingBalance = 0;
    std::vector<TransactionModel> revenueTransactions; // Sales
    std::vector<TransactionModel> incomeTransactions;  // PAY_IN
    std::vector<TransactionModel> expenseTransactions; // PAY_OUT
    double safeDropTransactionAmount = 0;              // every payment method
    double bonusTransactionAmount = 0;
    // Opening + cash sales + cash pay-ins − cash pay-outs − safe drops: the
    // cash that should be in the drawer.
    double expectedAmount = 0;
};

CashDeskSums computeCashDeskSums(const std::optional<SessionBusinessEntitiesModel>& desk,
                                 const std::vector<TransactionModel>& transactions);
