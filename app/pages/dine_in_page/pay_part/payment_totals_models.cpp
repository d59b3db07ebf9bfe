/*
 * Feeds the bill and its totals rows to QML from one order store. A new order, store or locale
 * goes through refresh, which reloads the check model and then emits changed; a new variant or
 * paid flag only emits changed. The rows are not cached: lines() builds them anew on each read, so
 * changed is what makes a view fetch them again.
 */
#include "pages/dine_in_page/pay_part/payment_totals_models.h"

#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "store/auth/auth_state.h"
#include "store/menu/menu_state.h"

PaymentTotalsModel::PaymentTotalsModel(QObject* parent)
    : QObject(parent), m_check(new OrderCheckModel(this)) {
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &PaymentTotalsModel::refresh);
}

// Emits changed even without a store, so that bindings read lines() again and get an empty list.
// Couriers are optional: with no MenuState registered, the check gets an empty list.
void PaymentTotalsModel::refresh() {
    if (m_store) {
        auto& locator = ServiceLocator::instance();
        const auto couriers = locator.isRegistered<MenuState>() ? locator.get<MenuState>().couriers()
                                                                : std::vector<EmployeeModel>{};
        m_check->setOrder(m_store->order(), false, couriers,
                          TranslationService::instance().languageCode().toStdString());
    }
    emit changed();
}

void PaymentTotalsModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    // Without this, the former store's order changes would go on triggering refresh here.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &OrderStoreBase::orderChanged, this, &PaymentTotalsModel::refresh);
    refresh();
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
    // Stays default-constructed when no AuthState is registered or no branch is current, so the
    // rows are still built.
    BranchModel branch;
    if (locator.isRegistered<AuthState>() && locator.get<AuthState>().currentBranch())
        branch = *locator.get<AuthState>().currentBranch();
    // QML may pass undefined or null; both mean that no flag was given, which is not the same as
    // false. The left-tab variant ignores the flag.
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
