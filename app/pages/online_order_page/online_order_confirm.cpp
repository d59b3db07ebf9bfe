#include "pages/online_order_page/online_order_confirm.h"

#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "http/api_error_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/new_order_state/new_order_state.h"
#include "store/orders/orders_state.h"

OnlineOrderConfirm::OnlineOrderConfirm(NewOrderState& store, CookingTimeChoice& choice, QObject* parent)
    : QObject(parent), m_store(&store), m_choice(&choice) {}

QString OnlineOrderConfirm::failureText(bool woltDrive, std::exception_ptr error) {
    if (woltDrive)
        return translateKey(QStringLiteral("errors.woltError"));
    return CookingTimeChoice::failureText(CookingTimeChoice::RequestMessage, error);
}

QCoro::Task<bool> OnlineOrderConfirm::confirm() {
    if (!m_store || !m_choice || m_store->loadingState()->isLoading())
        co_return false;
    QPointer<OnlineOrderConfirm> self(this);
    BusyScope busy(m_store->loadingState());
    const OrderPostDto live = m_store->order();
    const bool isNew = live.orderStatus == OrderStatus::New;
    const bool isAccepted = live.orderStatus == OrderStatus::Accepted;
    // A retry keeps the cooking time the first attempt started from: a refresh
    // may already carry the minutes that attempt saved.
    Attempt attempt = m_attempt.value_or(Attempt{
        .baseCookingTime = static_cast<int>(live.cookingTime),
        .newStatus = isNew ? std::optional(OrderModelExtension::isAsap(live) ? OrderStatus::InPreparation
                                                                             : OrderStatus::Accepted)
                           : std::nullopt,
        .onlinePayment = isNew && OrderModelExtension::hasOnlinePaymentMethod(live)});
    const int minutes = isNew || isAccepted || attempt.newStatus
                            ? attempt.baseCookingTime + m_choice->minutes()
                            : attempt.baseCookingTime;

    if (!OrderModelExtension::isAsap(live)) {
        const auto deadline = OrderModelExtension::deadlineDateTime(live);
        if (deadline &&
            deadline->isBefore(DateTime::now().addSeconds(static_cast<std::int64_t>(minutes) * 60))) {
            ToastView::instance().show(
                translateKey(QStringLiteral("errors.orderCookingTimeMoreThenDeadline")),
                ToastMessageType::ERROR);
            co_return false;
        }
    }

    m_attempt = attempt;
    try {
        co_await run(minutes);
    } catch (...) {
        if (self && m_store)
            ToastView::instance().show(
                failureText(m_store->order().woltDriveAddress.has_value(), std::current_exception()),
                ToastMessageType::ERROR);
        co_return false;
    }
    if (!self || !m_store)
        co_return false;
    m_attempt.reset();
    const auto& done = m_store->order();
    if (done.id && done.orderStatus != OrderStatus::Accepted) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<OrdersState>())
            locator.get<OrdersState>().removeExpandedOrder(*done.id);
    }
    emit confirmed();
    co_return true;
}

QCoro::Task<> OnlineOrderConfirm::run(int minutes) {
    QPointer<OnlineOrderConfirm> self(this);
    QPointer<NewOrderState> store = m_store;
    const Attempt attempt = *m_attempt;
    const auto alive = [&] { return self && store && self->m_attempt; };
    SendOptions options;
    options.minutes = minutes;
    options.updateStatus = false;
    options.printKitchen = attempt.newStatus != OrderStatus::Accepted;
    // The update is the same on a retry; what it printed is not printed again.
    options.shouldPrint = !attempt.saved;
    co_await store->sendOrder(options);
    if (!alive())
        co_return;
    self->m_attempt->saved = true;
    if (!store->order().id)
        co_return;
    const std::int64_t id = *store->order().id;
    if (attempt.newStatus && !attempt.statusDone) {
        const bool bolt = OrderModelExtension::isPlatformBolt(store->order());
        co_await OrdersRepository::updateOrderStatus(
            id, *attempt.newStatus, bolt ? std::optional<std::int64_t>(minutes) : std::nullopt,
            !attempt.onlinePayment);
        if (!alive())
            co_return;
        self->m_attempt->statusDone = true;
        OrderPostDto next = store->order();
        next.orderStatus = *attempt.newStatus;
        store->setOrder(std::move(next));
    }
    if (attempt.onlinePayment && !attempt.paymentDone) {
        co_await OrdersRepository::updateOrderPaymentStatus(id, PaymentStatus::Paid);
        if (!alive())
            co_return;
        self->m_attempt->paymentDone = true;
        OrderPostDto next = store->order();
        next.paymentStatus = PaymentStatus::Paid;
        store->setOrder(std::move(next));
    }
}
