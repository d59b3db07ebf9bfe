/*
 * Turns the dialog's live order into values a QML panel can bind to. Nothing is cached: a getter
 * looks the order up through the page's store when called, so it stays right after the page builds
 * another store, and it falls back to an empty value or false while there is no page or store.
 * Changes of the page and of the theme both come out as the single changed signal, on which
 * bindings read again. The kitchen switch is the one write: it replaces the order in the store,
 * then tells a service.
 */
#include "pages/online_order_page/online_order_info_model.h"

#include "extensions/order_model_extension.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "pages/online_order_page/online_order_rules.h"
#include "store/new_order_state/new_order_state.h"
#include "store/orders/orders_list_model.h"
#include "themes/theme_state.h"
#include "widget/payment_method_icon.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

namespace {

// The pointer is borrowed from the store and is meant for use within the calling getter; a store
// built anew leaves it dangling.
const OrderPostDto* liveOf(const QPointer<OnlineOrderPageState>& page) {
    return page && page->store() ? &page->store()->order() : nullptr;
}

// The service may be unset, which reads the same as having no current branch.
std::optional<BranchModel> branchOf(const QPointer<OnlineOrderPageState>& page) {
    return page && page->services().currentBranch ? page->services().currentBranch() : std::nullopt;
}

} // namespace

void OnlineOrderInfoModel::setPage(OnlineOrderPageState* page) {
    if (m_page == page)
        return;
    // Drops all connections from the old page to this model, or its changes would go on refreshing
    // a panel that shows another order.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (m_page)
        connect(m_page, &OnlineOrderPageState::changed, this, &OnlineOrderInfoModel::changed);
    // The theme counts because paymentLines() picks colours by dark mode. This runs on each page
    // switch, and the unique connection keeps a second page from doubling the signal.
    connect(&ThemeState::instance(), &ThemeState::isDarkModeChanged, this, &OnlineOrderInfoModel::changed,
            Qt::UniqueConnection);
    // Also sent when the page became null, so that bindings fall back to their empty values.
    emit changed();
}

QVariant OnlineOrderInfoModel::order() const {
    const auto* o = liveOf(m_page);
    return o ? QVariant::fromValue(*o) : QVariant();
}

QString OnlineOrderInfoModel::orderType() const {
    const auto* o = liveOf(m_page);
    return o ? QString::fromStdString(enumName(o->type)) : QString();
}

QString OnlineOrderInfoModel::typeIcon() const {
    const auto* o = liveOf(m_page);
    return o ? OrderCardRules::typeIcon(o->type) : QString();
}

bool OnlineOrderInfoModel::hasCustomerName() const {
    const auto* o = liveOf(m_page);
    return o && OnlineOrderRules::customerName(*o).has_value();
}

// An absent name and an empty one look alike here; hasCustomerName() tells them apart.
QString OnlineOrderInfoModel::customerName() const {
    const auto* o = liveOf(m_page);
    return o ? OnlineOrderRules::customerName(*o).value_or(QString()) : QString();
}

QString OnlineOrderInfoModel::phoneNumber() const {
    const auto* o = liveOf(m_page);
    return o ? OnlineOrderRules::phoneNumber(*o).value_or(QString()) : QString();
}

QVariantList OnlineOrderInfoModel::paymentLines() const {
    QVariantList lines;
    const auto* o = liveOf(m_page);
    if (!o)
        return lines;
    const auto branch = branchOf(m_page);
    const bool dark = ThemeState::instance().isDarkMode();
    for (const auto& payment : OrderModelExtension::uniquePaymentMethods(*o)) {
        std::optional<PaymentMethodsModel> method;
        if (branch) {
            const auto& all = branch->paymentMethods;
            // Matched by id within the current branch; without a branch, each line comes out as
            // unknown.
            const auto found = std::find_if(all.begin(), all.end(),
                                            [&](const auto& m) { return m.id == payment.paymentMethodId; });
            if (found != all.end())
                method = *found;
        }
        // A method the branch does not know: an empty circle and a blank name.
        lines.append(QVariantMap{
            {QStringLiteral("known"), method.has_value()},
            {QStringLiteral("icon"), method ? PaymentMethodIcon::assetFor(method->name) : QString()},
            {QStringLiteral("color"),
             method ? QColor::fromRgba(method->color(dark)) : QColor(Qt::transparent)},
            {QStringLiteral("name"), method ? QString::fromStdString(method->name) : QString()}});
    }
    return lines;
}

QString OnlineOrderInfoModel::platform() const {
    const auto* o = liveOf(m_page);
    return o ? QString::fromStdString(o->platformType) : QString();
}

bool OnlineOrderInfoModel::showsDeliveryAddress() const {
    const auto* o = liveOf(m_page);
    return o && OnlineOrderRules::showsDeliveryAddress(*o);
}

QString OnlineOrderInfoModel::deliveryInfo() const {
    const auto* o = liveOf(m_page);
    return o ? OnlineOrderRules::deliveryInfo(*o) : QString();
}

// Three outcomes: true, false, or an invalid QVariant, which QML sees as undefined. A false must
// not be folded into the last one.
QVariant OnlineOrderInfoModel::paid() const {
    const auto* o = liveOf(m_page);
    const auto value = o ? OnlineOrderRules::paid(*o, branchOf(m_page)) : std::nullopt;
    return value ? QVariant(*value) : QVariant();
}

bool OnlineOrderInfoModel::showsKitchenSwitch() const {
    const auto* o = liveOf(m_page);
    return o && OnlineOrderRules::showsKitchenSwitch(*o);
}

bool OnlineOrderInfoModel::printKitchen() const {
    const auto* o = liveOf(m_page);
    return o && o->shouldPrintKitchenReceipt;
}

void OnlineOrderInfoModel::setPrintKitchen(bool value) {
    if (!m_page || !m_page->store())
        return;
    auto* store = m_page->store();
    OrderPostDto next = store->order();
    next.shouldPrintKitchenReceipt = value;
    // Read before the order is moved into the store, since next is not to be relied on afterwards.
    const auto id = next.id;
    store->setOrder(std::move(next));
    // An order without an id changes in the store only, as the service needs an id to address it.
    if (id && m_page->services().updateOrderKitchenPrintStatus)
        m_page->services().updateOrderKitchenPrintStatus(*id, value);
}
