/*
 * Builds the page's order store once QML has set the initial properties, and passes the page's
 * calls on to it. Until componentComplete() has run there is no store, so the methods tolerate a
 * null one. Closing work hangs on the destructor, which makes it run whichever way the page goes
 * away.
 */
#include "pages/new_order_page/new_order_page_state.h"

#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/reset_warning.h"

#include <QQmlEngine>

NewOrderPageState::NewOrderPageState(QObject* parent) : QObject(parent) {}

NewOrderPageState::~NewOrderPageState() {
    runClosingSteps();
}

void NewOrderPageState::setType(const QString& type) {
    // The store is made once, with the type the page was opened with.
    if (m_store || m_type == type)
        return;
    m_type = type;
    emit storeChanged();
}

QObject* NewOrderPageState::storeObject() const {
    return m_store.get();
}

void NewOrderPageState::componentComplete() {
    m_complete = true;
    // A type name that matches no OrderType falls back to Online.
    const auto type = enumFromName<OrderType>(m_type.toStdString()).value_or(OrderType::Online);
    m_store = std::make_unique<NewOrderState>(std::nullopt, type, false);
    // The unique_ptr frees the store, so the QML engine must not take ownership and collect it as
    // well.
    QQmlEngine::setObjectOwnership(m_store.get(), QQmlEngine::CppOwnership);
    emit storeChanged();
}

QString NewOrderPageState::resetWarning() const {
    return m_store ? ResetWarning::text(m_store->order()).value_or(QString()) : QString();
}

QString NewOrderPageState::pickProduct(const QVariant& product) {
    if (!m_store || !product.canConvert<ProductDto>())
        return {};
    // Read before the pick, since the warning is worked out from the order as it stands and the
    // pick may change it.
    const QString shown = resetWarning();
    m_store->onMenuDishSelect(product.value<ProductDto>());
    return shown;
}

void NewOrderPageState::selectTab(int index) {
    if (m_store)
        m_store->setTabActiveIndex(index);
}

bool NewOrderPageState::canClose() const {
    // Without a store nothing can be loading, so the page may close.
    return !m_store || !m_store->loadingState()->isLoading();
}

bool NewOrderPageState::asksBeforeClose() const {
    return m_store && m_store->order().orderStatus == OrderStatus::None;
}

void NewOrderPageState::runClosingSteps() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<MenuState>()) {
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(Meta{});
        ErrorReporter::guarded(menu.getCustomersRequest(std::string()));
    }
    // The destructor's body runs before its members are destroyed, so the store is still alive to
    // be disposed here.
    if (m_store)
        m_store->dispose();
}
