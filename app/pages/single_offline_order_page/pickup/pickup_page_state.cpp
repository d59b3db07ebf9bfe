#include "pages/single_offline_order_page/pickup/pickup_page_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "http/api_exception.h"
#include "models/core/record_variant.h"
#include "pages/single_offline_order_page/widgets/product_groups_view.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/menu/menu_state.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

#include <typeinfo>

Q_LOGGING_CATEGORY(lcPickupPage, "quorvel.pickup")

namespace {

QVariantMap entry(int number, const char* icon, const char* label, bool isDanger = false) {
    return {{QStringLiteral("value"), number},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("isDanger"), isDanger}};
}

// The log line of a failed cook action: the request's message, else the error's kind.
QString failureForLog(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failed) {
        return failed.message();
    } catch (const std::exception& other) {
        return QString::fromLatin1(typeid(other).name());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

std::exception_ptr unexpected() {
    return std::make_exception_ptr(OrderStepRefused("errors.unexpectedError"));
}

} // namespace

PickupPageState::PickupPageState(QObject* parent) : QObject(parent) {}

PickupPageState::PickupPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                                 QObject* parent)
    : QObject(parent), m_openingOrder(std::move(order)), m_services(std::move(services)) {
    makeStores();
}

PickupPageState::~PickupPageState() {
    runClosingSteps();
}

void PickupPageState::componentComplete() {
    if (m_services)
        return;
    m_services = OrderStoreServices::defaultServices();
    makeStores();
}

QVariant PickupPageState::openingOrder() const {
    return m_openingOrder ? QVariant::fromValue(*m_openingOrder) : QVariant();
}

void PickupPageState::setOpeningOrder(const QVariant& order) {
    // Taken once, before the stores are made.
    if (m_services)
        return;
    m_openingOrder =
        order.canConvert<OrderPostDto>() ? std::optional(order.value<OrderPostDto>()) : std::nullopt;
}

void PickupPageState::makeStores() {
    if (!m_openingOrder) {
        if (const auto refusal = OrderStoreBase::refusalToStart(*m_services, OrderType::PickUp)) {
            m_refusal = *refusal;
            if (m_services->showError)
                m_services->showError(translateKey(m_refusal));
            emit storesChanged();
            return;
        }
    }
    const auto address = m_openingOrder && m_openingOrder->deliveryDetails
                             ? m_openingOrder->deliveryDetails->deliveryAddress
                             : std::nullopt;
    m_customerState =
        std::make_unique<CustomerState>(address, m_openingOrder ? m_openingOrder->customer : std::nullopt);
    m_store = std::make_unique<PickupOrderState>(m_customerState.get(), m_openingOrder, *m_services);
    connect(m_store.get(), &OrderStoreBase::orderChanged, this, &PickupPageState::orderChanged);
    // The store's road closed the screen itself: the page closes no second entry.
    connect(m_store.get(), &OrderStoreBase::closed, this, [this] {
        if (!m_left) {
            m_left = true;
            emit left();
        }
    });
    emit storesChanged();
    emit orderChanged();
}

void PickupPageState::runClosingSteps() {
    if (m_closed || !m_store)
        return;
    m_closed = true;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<MenuState>()) {
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(Meta{});
        ErrorReporter::guarded(menu.getCustomersRequest(std::string()));
    }
    m_store->dispose();
}

bool PickupPageState::isPaid() const {
    return m_store && m_store->order().paymentStatus == PaymentStatus::Paid;
}

bool PickupPageState::isTabBarEnabled() const {
    return !(isPaid() && m_store->order().orderStatus == OrderStatus::Ready);
}

bool PickupPageState::hasLines() const {
    return m_store && !m_store->order().orderProducts.empty();
}

bool PickupPageState::hasPayments() const {
    return m_store && !m_store->order().orderPaymentMethods.empty();
}

QString PickupPageState::totalText() const {
    if (!m_store)
        return {};
    const auto& o = m_store->order();
    QString text = DecimalHelper::toCurrency(NumExtension::d(o.totalPrice));
    if (o.discount != 0)
        text += QStringLiteral(" (-") + DecimalHelper::toCurrency(NumExtension::d(o.discount)) + u')';
    return text;
}

QString PickupPageState::clientName() const {
    return m_store ? QString::fromStdString(m_store->order().clientName.value_or(std::string())) : QString();
}

QString PickupPageState::note() const {
    return m_store ? QString::fromStdString(m_store->order().note.value_or(std::string())) : QString();
}

bool PickupPageState::kitchenPrint() const {
    return m_store && m_store->order().shouldPrintKitchenReceipt;
}

QVariant PickupPageState::customerId() const {
    if (!m_store ||
        m_store->order().customerId.value_or(OrderPostDto::kNoCustomerId) == OrderPostDto::kNoCustomerId)
        return {};
    return QVariant::fromValue(*m_store->order().customerId);
}

QVariant PickupPageState::shownLines() const {
    if (!m_store)
        return {};
    return ProductGroupsView::productsValue(
        ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(m_store->order())));
}

QVariantList PickupPageState::menuEntries() const {
    QVariantList entries;
    if (!m_store)
        return entries;
    const auto& o = m_store->order();
    const bool openedWithLines = !m_store->initialProducts().empty();
    if (openedWithLines)
        entries << entry(Print, "assets/icons/Print.png", "keywords.print");
    if (o.paymentStatus == PaymentStatus::UnPaid && o.orderStatus == OrderStatus::Ready)
        entries << entry(Split, "assets/icons/2-User-two-tone.png", "keywords.split");
    if (m_openingOrder && m_openingOrder->orderStatus != OrderStatus::None)
        entries << entry(Reassign, "assets/icons/reassign.png", "keywords.reassign");
    if (openedWithLines && !OrderModelExtension::isPlatformBolt(*m_openingOrder))
        entries << entry(Cancel, "assets/icons/Close-Square-two-tone.png", "keywords.cancel", true);
    return entries;
}

void PickupPageState::chooseMenuEntry(int number) {
    if (!m_store)
        return;
    const auto& o = m_store->order();
    switch (number) {
    case Print:
        if (m_services->printCheck)
            m_services->printCheck(o, true, false, false);
        return;
    case Split: {
        if (o.orderProducts.empty()) {
            showWarning(QStringLiteral("errors.pleaseAddProducts"));
            return;
        }
        if (!o.orderPaymentMethods.empty())
            resetPaymentWithWarning();
        OrderPostDto shown = m_store->order();
        shown.orderProducts = ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(shown));
        const bool sent = shown.orderStatus != OrderStatus::None;
        emit splitRequested(QVariant::fromValue(shown),
                            sent && m_store->tmpOrder() ? QVariant::fromValue(*m_store->tmpOrder())
                                                        : QVariant(),
                            sent && m_store->isEditingProducts());
        return;
    }
    case Reassign:
        if (m_openingOrder && m_openingOrder->id)
            emit reassignRequested(*m_openingOrder->id);
        return;
    case Cancel:
        emit cancelConfirmRequested();
        return;
    }
}

void PickupPageState::cancelConfirmed() {
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->cancelOrder(); }(this);
}

// Awaited under the busy flag, so that a refusal is shown and the screen stays
// (the board has the card back by then).
QCoro::Task<> PickupPageState::cancelOrder() {
    QPointer<PickupPageState> self(this);
    QPointer<PickupOrderState> store = m_store.get();
    if (!store)
        co_return;
    BusyScope busy(store->loadingState());
    try {
        co_await store->cancelOrder();
    } catch (...) {
        qCWarning(lcPickupPage) << "cancel failed:" << failureForLog(std::current_exception());
        if (store)
            store->toastFailure(unexpected());
        co_return;
    }
    if (self)
        self->leave();
}

void PickupPageState::closeRequested() {
    if (!m_store) {
        leave();
        return;
    }
    if (m_store->loadingState()->isLoading() || m_store->isBusy())
        return;
    if (m_store->order().orderStatus == OrderStatus::None && hasLines()) {
        emit closeConfirmRequested();
        return;
    }
    leave();
}

void PickupPageState::leave() {
    if (m_left)
        return;
    m_left = true;
    if (m_services && m_services->closeScreen)
        m_services->closeScreen();
    emit left();
}

QString PickupPageState::lineChangeWarning() const {
    if (!m_store)
        return {};
    const bool payments = hasPayments();
    const bool discount = m_store->order().discount != 0;
    const QString canceled = translateKey(QStringLiteral("errors.paymentWasCanceled"));
    const QString reset = translateKey(QStringLiteral("errors.discountWasReset"));
    if (payments && discount)
        return canceled + u'\n' + reset;
    if (payments)
        return canceled;
    if (discount)
        return reset;
    return {};
}

void PickupPageState::warnBeforeLineChange() {
    const QString text = lineChangeWarning();
    if (!text.isEmpty())
        ToastView::instance().show(text, ToastMessageType::WARNING);
}

void PickupPageState::pickProduct(const QVariant& product) {
    const auto picked = product.canConvert<ProductDto>() ? std::optional(product.value<ProductDto>())
                                                         : recordFromVariant<ProductDto>(product);
    if (!m_store || !picked)
        return;
    warnBeforeLineChange();
    m_store->onMenuDishSelect(*picked);
}

void PickupPageState::selectCustomer(const QVariant& customer) {
    if (const auto record = recordFromVariant<CustomerUserModel>(customer); m_store && record)
        m_store->setSelectedCustomer(*record);
}

void PickupPageState::resetPaymentWithWarning() {
    if (!m_store)
        return;
    m_store->resetPayment();
    showWarning(QStringLiteral("errors.paymentWasReset"));
}

void PickupPageState::showWarning(const QString& key) const {
    ToastView::instance().show(translateKey(key), ToastMessageType::WARNING);
}

void PickupPageState::cook() {
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->cookAction(); }(this);
}

QCoro::Task<> PickupPageState::cookAction() {
    QPointer<PickupOrderState> store = m_store.get();
    if (!store)
        co_return;
    if (store->order().orderStatus == OrderStatus::None || store->isEditingProducts()) {
        store->setCookPressed(true);
        co_return;
    }
    if (store->order().orderStatus == OrderStatus::Ready && store->order().orderPaymentMethods.empty()) {
        store->setTabActiveIndex(OrderTabBarType::PAY);
        co_return;
    }
    BusyScope busy(store->loadingState());
    try {
        if (store->order().orderStatus != OrderStatus::Ready && store->isDiscountChanged()) {
            SendOptions withoutStatus;
            withoutStatus.updateStatus = false;
            co_await store->sendOrder(withoutStatus);
        }
        if (store) {
            const bool toReady = OrderModelExtension::buttonStatus(store->order()) == ButtonStatus::READY;
            co_await store->updateOrderStatus();
            // The board moved its copy on; Ready shows here at once, other steps come back through the hub.
            if (store && toReady) {
                OrderPostDto next = store->order();
                next.orderStatus = OrderStatus::Ready;
                store->setOrder(std::move(next));
            }
        }
    } catch (...) {
        qCWarning(lcPickupPage) << "cook action failed:" << failureForLog(std::current_exception());
        if (store)
            store->toastFailure(unexpected());
    }
}

void PickupPageState::confirmCookingTime() {
    [](QPointer<PickupPageState> self) -> QCoro::Task<> { co_await self->confirm(); }(this);
}

QCoro::Task<> PickupPageState::confirm() {
    QPointer<PickupPageState> self(this);
    QPointer<PickupOrderState> store = m_store.get();
    if (!store)
        co_return;
    {
        BusyScope busy(store->loadingState());
        try {
            store->updateOrderProductStatuses();
            SendOptions options;
            options.minutes =
                static_cast<int>(store->order().cookingTime) + store->cookingTimeChoice()->minutes();
            co_await store->sendOrder(options);
        } catch (...) {
            qCWarning(lcPickupPage) << "send failed:" << failureForLog(std::current_exception());
            if (store)
                store->toastFailure(unexpected());
            co_return;
        }
    }
    if (self)
        self->leave();
}
