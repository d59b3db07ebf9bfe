#pragma once

#include "models/branch/branch_model.h"
#include "models/cashdesk/transaction_model.h"

#include <QVariantMap>

#include <map>
#include <optional>
#include <vector>

// One block of the shift details: its transactions with a total and a row per payment method
// of the branch (only "Cash" with cashOnly).
class CashDeskListState {
public:
    explicit CashDeskListState(bool cashOnly) : m_cashOnly(cashOnly) {}

    void setTransactionModels(std::vector<TransactionModel> transactions) {
        m_transactionModels = std::move(transactions);
    }
    const std::vector<TransactionModel>& transactionModels() const { return m_transactionModels; }

    // The branch's shift payment methods ("Bonus" left out), in their order; none without a branch.
    std::vector<PaymentMethodsModel> paymentMethods(const std::optional<BranchModel>& branch) const;
    // Per shown method id, the sum of its transactions; a missing amount counts 0.
    std::map<std::int64_t, double> prices(const std::optional<BranchModel>& branch) const;
    // Every transaction of the block, whatever its payment method.
    double total() const;

    // { total, rows: [{ labelKey, amount }] } with the amounts as money, for the view.
    QVariantMap view(const std::optional<BranchModel>& branch) const;

private:
    bool m_cashOnly;
    std::vector<TransactionModel> m_transactionModels;
};
