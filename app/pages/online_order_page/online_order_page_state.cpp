/*
 * Holds together what an online-order dialog works with: the order store, the cooking-time state
 * and the confirm, built as one set from the given order. The set is built once an order is given
 * and the object is complete, whichever comes last, and is replaced when an order with another id
 * arrives. The view values are computed from the store's order, while store signals are passed on
 * as changed or closeRequested. The confirm and the time state refer to the store, so they are
 * made after it and destroyed before it.
 */
#include "pages/online_order_page/online_order_page_state.h"

#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_rules.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/translation/translate_key.h"
#include "store/new_order_state/new_order_state.h"
#include "store/orders/orders_list_model.h"
#include "store/time_page_state/time_page_state.h"

#include <QPointer>
#include <QQmlEngine>

OnlineOrderPageState::OnlineOrderPageState(QObject* parent) : QObject(parent) {
    setServices(OrderStoreServices::defaultServices());
}

// Counts as complete from the start, so the store is built here without waiting for
// componentComplete(). The services must be set first, because makeStore() hands them on.
OnlineOrderPageState::OnlineOrderPageState(const OrderPostDto& order, OrderStoreServices services,
                                           QObject* parent)
    : QObject(parent), m_given(order), m_complete(true) {
    setServices(std::move(services));
    makeStore();
}

OnlineOrderPageState::~OnlineOrderPageState() {
    // The confirm and the choice read the store: they go first.
    m_confirm.reset();
    m_time.reset();
    if (m_store)
        m_store->dispose();
}

// Whatever the base services do to leave a screen is replaced by a request to close this dialog.
// The guarded pointer is needed because copies of these callbacks can outlive the page.
void OnlineOrderPageState::setServices(OrderStoreServices base) {
    m_services = std::move(base);
    QPointer<OnlineOrderPageState> self(this);
    const auto close = [self] {
        if (self)
            emit self->closeRequested();
    };
    m_services.closeScreen = close;
    m_services.popToDashboard = close;
}

QVariant OnlineOrderPageState::givenOrder() const {
    return m_given ? QVariant::fromValue(*m_given) : QVariant();
}

void OnlineOrderPageState::setGivenOrder(const QVariant& value) {
    // A value that holds no order is ignored, and the order already shown stays.
    if (!value.canConvert<OrderPostDto>())
        return;
    auto order = value.value<OrderPostDto>();
    // The same id keeps the running store with its edits: after order 7, another copy of order 7
    // changes nothing, even with a new status, while order 8 rebuilds. Two orders without ids also
    // compare equal.
    if (m_given && m_given->id == order.id)
        return;
    m_given = std::move(order);
    makeStore();
}

QObject* OnlineOrderPageState::storeObject() const {
    return m_store.get();
}

void OnlineOrderPageState::componentComplete() {
    m_complete = true;
    makeStore();
}

void OnlineOrderPageState::makeStore() {
    if (!m_complete || !m_given)
        return;
    // The old set goes in reverse order of its making, as the confirm and the time state point
    // into the old store.
    m_confirm.reset();
    m_time.reset();
    if (m_store)
        m_store->dispose();
    m_store = std::make_unique<NewOrderState>(*m_given, m_given->type, false, m_services);
    // The unique_ptr owns the store; this keeps the QML engine from ever deleting it as garbage.
    // The same holds for the time state below.
    QQmlEngine::setObjectOwnership(m_store.get(), QQmlEngine::CppOwnership);
    m_time = std::make_unique<TimePageState>(*m_store, true);
    QQmlEngine::setObjectOwnership(m_time.get(), QQmlEngine::CppOwnership);
    m_confirm = std::make_unique<OnlineOrderConfirm>(*m_store, *m_time->choice(), m_services);
    // Connected anew for each set; the connections of the previous one ended with its objects.
    connect(m_store.get(), &OrderStoreBase::orderChanged, this, &OnlineOrderPageState::changed);
    connect(m_store.get(), &NewOrderState::selectionChanged, this, &OnlineOrderPageState::changed);
    connect(m_store.get(), &OrderStoreBase::closed, this, &OnlineOrderPageState::closeRequested);
    connect(m_confirm.get(), &OnlineOrderConfirm::confirmed, this, &OnlineOrderPageState::closeRequested);
    emit storeChanged();
    emit changed();
}

const OrderPostDto* OnlineOrderPageState::live() const {
    return m_store ? &m_store->order() : nullptr;
}

bool OnlineOrderPageState::isNewOrder() const {
    return live() && OnlineOrderRules::isNewOrder(*live());
}

bool OnlineOrderPageState::showsPayPanel() const {
    // An accept this terminal has not finished is finished first: its payment step is no Pay.
    return live() && OnlineOrderRules::showsPayPanel(*live()) && !OnlineOrderConfirm::finishesAccept(*live());
}

QString OnlineOrderPageState::courierBlock() const {
    if (!live())
        return QStringLiteral("divider");
    switch (OnlineOrderRules::courierBlock(*live())) {
    case OnlineOrderRules::CourierBlock::PlatformCourier:
        return QStringLiteral("platform");
    case OnlineOrderRules::CourierBlock::OwnCourier:
        return QStringLiteral("own");
    case OnlineOrderRules::CourierBlock::Divider:
        break;
    }
    return QStringLiteral("divider");
}

bool OnlineOrderPageState::showsWoltLogo() const {
    return live() && live()->woltDriveAddress.has_value();
}

QString OnlineOrderPageState::platformCourierName() const {
    const auto* o = live();
    return o && o->boltOrderDetails ? QString::fromStdString(o->boltOrderDetails->courierName.value_or(""))
                                    : QString();
}

QString OnlineOrderPageState::platformCourierPhone() const {
    const auto* o = live();
    return o && o->boltOrderDetails ? QString::fromStdString(o->boltOrderDetails->courierPhone.value_or(""))
                                    : QString();
}

// The position in this list is the index chooseCourier() takes, so both must keep the order of the
// service's list.
QStringList OnlineOrderPageState::couriers() const {
    QStringList names;
    if (m_services.couriers)
        for (const auto& courier : m_services.couriers())
            names.append(QString::fromStdString(courier.fullName()));
    return names;
}

QString OnlineOrderPageState::selectedCourierName() const {
    return m_store && m_store->selectedCourier()
               ? QString::fromStdString(m_store->selectedCourier()->fullName())
               : QString();
}

// An accept begun but not finished keeps the button visible even where the order rules alone would
// hide it.
bool OnlineOrderPageState::showsConfirm() const {
    return live() && (OnlineOrderRules::shouldShowButtonOnWoltDelivery(*live()) ||
                      OnlineOrderConfirm::finishesAccept(*live()));
}

QString OnlineOrderPageState::confirmLabel() const {
    // Asked before the status, so an unfinished accept wins over both other labels. The results
    // are translation keys, unlike confirmBlockedReason(), which returns translated text.
    if (live() && OnlineOrderConfirm::finishesAccept(*live()))
        return QStringLiteral("acceptWidget.finishAccept");
    return live() && live()->orderStatus == OrderStatus::New ? QStringLiteral("acceptWidget.placeOrder")
                                                             : QStringLiteral("acceptWidget.updateOrder");
}

bool OnlineOrderPageState::confirmEnabled() const {
    // The order is tested separately because the reason is empty without one too.
    return live() && confirmBlockedReason().isEmpty();
}

QString OnlineOrderPageState::confirmBlockedReason() const {
    if (!live())
        return {};
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    // Orders not paid online pass here, whatever their finalized flag says.
    if (!OnlineOrderRules::isOnlinePayment(*live(), branch))
        return {};
    // Only an online payment the provider has not confirmed holds the order back: a difference
    // between what was paid and what the order costs is said in money once it is accepted.
    if (!live()->finalized)
        return translateKey(QStringLiteral("acceptWidget.paymentNotConfirmed"));
    return {};
}

// Takes both the order as it was given and the live one, which may have moved on since.
QVariantList OnlineOrderPageState::menuEntries() const {
    return live() && m_given ? OnlineOrderRules::menuEntries(*live(), *m_given) : QVariantList();
}

// 0 stands for no store as well as for an order without an id.
qint64 OnlineOrderPageState::orderId() const {
    return live() ? live()->id.value_or(0) : 0;
}

void OnlineOrderPageState::chooseCourier(int index) {
    if (!m_store || !m_services.couriers)
        return;
    const auto all = m_services.couriers();
    // The list is fetched afresh and may have shrunk since it was shown: with three couriers, 0 to
    // 2 are taken, while -1 and 3 are ignored.
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    const EmployeeModel courier = all[static_cast<std::size_t>(index)];
    m_store->setSelectedCourier(courier);
    // The selection is kept for any order type, but only a delivery carries the courier's id in
    // its details. Existing details are copied first, so the rest of them survives.
    if (m_store->order().type == OrderType::Delivery) {
        OrderPostDto next = m_store->order();
        DeliveryDetails details = next.deliveryDetails.value_or(DeliveryDetails{});
        details.courierId = courier.id;
        next.deliveryDetails = details;
        m_store->setOrder(std::move(next));
    }
}

void OnlineOrderPageState::confirm() {
    if (!m_confirm)
        return;
    // The pointer is passed as a parameter because a coroutine copies its parameters into its own
    // frame, whereas captures would die with the temporary lambda. The bool result is dropped:
    // closing follows from the confirmed signal.
    ErrorReporter::guarded([](QPointer<OnlineOrderConfirm> road) -> QCoro::Task<> {
        if (road)
            co_await road->confirm();
    }(m_confirm.get()));
}

void OnlineOrderPageState::printReceipt() {
    if (m_store && m_services.printCheck)
        m_services.printCheck(m_store->order(), true, false, false);
}

void OnlineOrderPageState::cancelOrder() {
    [](QPointer<OnlineOrderPageState> self) -> QCoro::Task<> {
        // Both pointers are guarded because the dialog may close, or its store be replaced, while
        // the cancel is awaited.
        QPointer<NewOrderState> store = self->m_store.get();
        // A press while the store is still loading does nothing, so a second cancel is not started
        // on top.
        if (!store || store->loadingState()->isLoading())
            co_return;
        try {
            co_await store->cancelOrder();
        } catch (...) {
            // The failure is caught here, as nobody awaits this task, and shown through the store
            // the cancel ran on. The dialog stays open, so the user can try again.
            if (store)
                store->toastFailure(std::current_exception());
            co_return;
        }
        if (self)
            emit self->closeRequested();
    }(this);
}
