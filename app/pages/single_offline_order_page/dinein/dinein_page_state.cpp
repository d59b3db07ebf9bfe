#include "pages/single_offline_order_page/dinein/dinein_page_state.h"

#include "extensions/order_model_extension.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/menu/menu_state.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace {

QVariantMap menuItem(int value, const char* icon, const char* label, bool red = false) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("red"), red}};
}

} // namespace

DineinPageState::DineinPageState(QObject* parent) : QObject(parent) {}

DineinPageState::~DineinPageState() {
    runClosingSteps();
}

void DineinPageState::setOrder(const QVariant& order) {
    // The stores are made once, from the arguments the page was opened with.
    if (m_complete)
        return;
    m_order = order;
    emit storeChanged();
}

void DineinPageState::setIsPay(bool isPay) {
    if (m_complete)
        return;
    m_isPay = isPay;
    emit storeChanged();
}

void DineinPageState::componentComplete() {
    m_complete = true;
    std::optional<OrderPostDto> opened;
    if (m_order.canConvert<OrderPostDto>())
        opened = m_order.value<OrderPostDto>();
    const auto services = OrderStoreServices::defaultServices();
    if (!opened) {
        if (const auto refusal = DineinOrderState::refusalToStart(services, OrderType::DineIn)) {
            m_refusal = translateKey(*refusal);
            emit storeChanged();
            return;
        }
    }
    std::optional<std::string> address;
    if (opened && opened->deliveryDetails)
        address = opened->deliveryDetails->deliveryAddress;
    m_customerState = std::make_unique<CustomerState>(address, opened ? opened->customer : std::nullopt);
    QQmlEngine::setObjectOwnership(m_customerState.get(), QQmlEngine::CppOwnership);
    m_store = std::make_unique<DineinOrderState>(m_customerState.get(), opened, services);
    QQmlEngine::setObjectOwnership(m_store.get(), QQmlEngine::CppOwnership);
    if (m_isPay)
        m_store->setTabActiveIndex(OrderTabBarType::PAY);
    emit storeChanged();
}

QVariantList DineinPageState::menuItems() const {
    QVariantList items;
    if (!m_store)
        return items;
    const auto& o = m_store->order();
    const bool opened = m_order.canConvert<OrderPostDto>();
    const auto argument = opened ? std::optional(m_order.value<OrderPostDto>()) : std::nullopt;
    if (m_store->hasInitialProducts())
        items.append(menuItem(0, "assets/icons/Print.png", "keywords.print"));
    if (o.paymentStatus == PaymentStatus::UnPaid && o.orderStatus == OrderStatus::Ready)
        items.append(menuItem(1, "assets/icons/2-User-two-tone.png", "keywords.split"));
    if (argument && argument->orderStatus != OrderStatus::None)
        items.append(menuItem(2, "assets/icons/reassign.png", "keywords.reassign"));
    if (!(argument && OrderModelExtension::isPlatformBolt(*argument)) && m_store->hasInitialProducts())
        items.append(menuItem(3, "assets/icons/Close-Square-two-tone.png", "keywords.cancel", true));
    return items;
}

void DineinPageState::print() {
    if (m_store)
        m_store->printCustomerReceipt();
}

QVariantMap DineinPageState::prepareSplit() {
    if (!m_store)
        return {{QStringLiteral("canOpen"), false}};
    if (m_store->order().orderProducts.empty())
        return {{QStringLiteral("canOpen"), false},
                {QStringLiteral("warning"), translateKey(QStringLiteral("errors.pleaseAddProducts"))}};
    QString warning;
    if (!m_store->order().orderPaymentMethods.empty()) {
        m_store->resetPayment();
        warning = translateKey(QStringLiteral("errors.paymentWasReset"));
    }
    return {{QStringLiteral("canOpen"), true}, {QStringLiteral("warning"), warning}};
}

bool DineinPageState::canClose() const {
    return !m_store || !m_store->loadingState()->isLoading();
}

bool DineinPageState::asksBeforeClose() const {
    return m_store && m_store->order().orderStatus == OrderStatus::None && !m_store->order().orderProducts.empty();
}

void DineinPageState::runClosingSteps() {
    auto& locator = ServiceLocator::instance();
    if (m_store && locator.isRegistered<MenuState>()) {
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(Meta{});
        ErrorReporter::guarded(menu.getCustomersRequest(std::string()));
    }
    if (m_store)
        m_store->dispose();
}
