/*
 * Builds the cards of the paid view from the payments stored on the order. A payment carries just
 * a method id and an amount, so the name, icon and colour are looked up in a list of methods
 * chosen by panel kind and payment status. Nothing is cached: cards() builds the list anew when
 * read, and a change of the order or the theme emits changed() to have it read again.
 */
#include "pages/dine_in_page/pay_part/payed_model.h"

#include "extensions/num_extension.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "themes/theme_state.h"
#include "widget/payment_method_icon.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

void PayedModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &OrderStoreBase::orderChanged, this, &PayedModel::changed);
    // The theme outlives any store and is not disconnected above, so the unique connection keeps
    // repeated store changes from adding duplicates.
    connect(&ThemeState::instance(), &ThemeState::isDarkModeChanged, this, &PayedModel::changed,
            Qt::UniqueConnection);
    emit storeChanged();
    emit changed();
}

QString PayedModel::amountText(double amount) {
    // Two decimals are kept even for round sums: 12.5 becomes "12.50".
    return QString::fromStdString(NumExtension::d(amount).toStringAsFixed(2));
}

QVariantList PayedModel::cards() const {
    QVariantList cards;
    if (!m_store)
        return cards;
    const auto& order = m_store->order();
    ImmList<PaymentMethodsModel> methods;
    auto& locator = ServiceLocator::instance();
    // The new-order screen looks an unpaid order's methods up among those it offers.
    const bool branchMethods =
        m_store->panelKind() != PayPanelKind::NewOrder || order.paymentStatus == PaymentStatus::Paid;
    // If neither source applies, for instance with no current branch, the list stays empty and the
    // payments still get cards, without names.
    if (!branchMethods)
        methods = m_store->paymentMethods();
    else if (locator.isRegistered<AuthState>() && locator.get<AuthState>().currentBranch())
        methods = locator.get<AuthState>().currentBranch()->paymentMethods;
    // The colour is resolved for the theme in force, which is why a theme change has to emit
    // changed().
    const bool dark = ThemeState::instance().isDarkMode();
    for (const auto& payment : order.orderPaymentMethods) {
        // Matched by id, so payments with the same method each find it and get a card of their
        // own.
        const auto found = std::find_if(methods.begin(), methods.end(),
                                        [&](const auto& m) { return m.id == payment.paymentMethodId; });
        // A method the branch no longer has: no name, the custom picture.
        const PaymentMethodsModel method = found != methods.end() ? *found : PaymentMethodsModel{};
        cards.append(QVariantMap{{QStringLiteral("icon"), PaymentMethodIcon::assetFor(method.name)},
                                 {QStringLiteral("color"), QColor::fromRgba(method.color(dark))},
                                 {QStringLiteral("name"), QString::fromStdString(method.name)},
                                 {QStringLiteral("amountText"), amountText(payment.amount)}});
    }
    return cards;
}
