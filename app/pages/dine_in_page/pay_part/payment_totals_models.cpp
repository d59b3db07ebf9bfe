#include "pages/dine_in_page/pay_part/payment_totals_models.h"

#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"

void PaymentTotalsModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &OrderStoreBase::orderChanged, this, &PaymentTotalsModel::changed);
    emit changed();
}

void PaymentTotalsModel::setVariant(const QString& variant) {
    if (m_variant == variant)
        return;
    m_variant = variant;
    emit changed();
}

void PaymentTotalsModel::setPaid(const QVariant& paid) {
    if (m_paid == paid)
        return;
    m_paid = paid;
    emit changed();
}

QVariantList PaymentTotalsModel::lines() const {
    QVariantList view;
    if (!m_store)
        return view;
    auto& locator = ServiceLocator::instance();
    BranchModel branch;
    if (locator.isRegistered<AuthState>() && locator.get<AuthState>().currentBranch())
        branch = *locator.get<AuthState>().currentBranch();
    const bool hasPaid = m_paid.isValid() && !m_paid.isNull();
    const auto lines =
        m_variant == QLatin1String("leftTab")
            ? PaymentTotals::paymentLeftTab(m_store->order(), branch)
            : PaymentTotals::paymentDetails(m_store->order(), branch,
                                            hasPaid ? std::optional(m_paid.toBool()) : std::nullopt);
    for (const auto& line : lines)
        view.append(line.toVariant());
    return view;
}
