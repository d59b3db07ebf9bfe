/*
 * Sums a block's transactions per payment method and as a whole, and packs the results for QML.
 * view() asks prices() and paymentMethods() about the same branch, so each row finds its sum by
 * method id. The total runs over the transactions themselves and not over the rows: with cashOnly,
 * 10 paid by "Cash" and 5 by another method give one row of 10 under a total of 15.
 */
#include "pages/shift_page/cash_desk_list_state.h"

#include "extensions/cash_desk_display.h"

#include <QVariantList>

std::vector<PaymentMethodsModel>
CashDeskListState::paymentMethods(const std::optional<BranchModel>& branch) const {
    std::vector<PaymentMethodsModel> methods;
    if (!branch)
        return methods;
    for (const auto& m : branch->shiftPaymentMethods())
        if (!m_cashOnly || m.name == "Cash")
            methods.push_back(m);
    return methods;
}

std::map<std::int64_t, double> CashDeskListState::prices(const std::optional<BranchModel>& branch) const {
    std::map<std::int64_t, double> sums;
    for (const auto& m : paymentMethods(branch)) {
        double sum = 0.0;
        for (const auto& t : m_transactionModels)
            if (t.paymentMethod && t.paymentMethod->id == m.id)
                sum += t.amount.value_or(0.0);
        // A method without transactions still gets its entry of 0.0; the sums.at() in view() would
        // throw on a missing id.
        sums[m.id] = sum;
    }
    return sums;
}

double CashDeskListState::total() const {
    double sum = 0.0;
    for (const auto& t : m_transactionModels)
        sum += t.amount.value_or(0.0);
    return sum;
}

QVariantMap CashDeskListState::view(const std::optional<BranchModel>& branch) const {
    const auto sums = prices(branch);
    QVariantList rows;
    for (const auto& m : paymentMethods(branch))
        rows.append(QVariantMap{{QStringLiteral("labelKey"), CashDeskDisplay::paymentMethodLabelKey(m.name)},
                                {QStringLiteral("amount"), CashDeskDisplay::money(sums.at(m.id))}});
    return {{QStringLiteral("total"), CashDeskDisplay::money(total())}, {QStringLiteral("rows"), rows}};
}
