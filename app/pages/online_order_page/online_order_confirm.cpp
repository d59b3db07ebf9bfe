#include "pages/online_order_page/online_order_confirm.h"

#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "providers/translation/translate_key.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/new_order_state/new_order_state.h"

OnlineOrderConfirm::OnlineOrderConfirm(NewOrderState& store, CookingTimeChoice& choice,
                                       OrderStoreServices services, QObject* parent)
    : QObject(parent), m_store(&store), m_choice(&choice), m_services(std::move(services)) {}

QString OnlineOrderConfirm::failureText(bool woltDrive, std::exception_ptr error) {
    if (woltDrive)
        return translateKey(QStringLiteral("errors.woltError"));
    return CookingTimeChoice::failureText(CookingTimeChoice::RequestMessage, error);
}

QCoro::Task<bool> OnlineOrderConfirm::confirm() {
    if (!m_store || !m_choice || m_running || m_store->loadingState()->isLoading())
        co_return false;
    QPointer<OnlineOrderConfirm> self(this);
    // One road at a time, from the first request to the last: a second tap in between is ignored.
    RunningScope running(self);
    BusyScope busy(m_store->loadingState());
    const OrderPostDto live = m_store->order();
    const bool isNew = live.orderStatus == OrderStatus::New;
    const bool isAccepted = live.orderStatus == OrderStatus::Accepted;
    // A retry keeps the cooking time the first attempt started from: a refresh
    // may already carry the minutes that attempt saved.
    const Attempt attempt = m_attempt.value_or(Attempt{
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
            if (m_services.showError)
                m_services.showError(translateKey(QStringLiteral("errors.orderCookingTimeMoreThenDeadline")));
            co_return false;
        }
    }

    m_attempt = attempt;
    try {
        co_await run(minutes);
    } catch (...) {
        // Lasting: a stopped accept leaves the order and its money as the server has them.
        if (self && m_store) {
            const auto& say =
                m_services.showLastingError ? m_services.showLastingError : m_services.showError;
            if (say)
                say(failureText(m_store->order().woltDriveAddress.has_value(), std::current_exception()));
        }
        co_return false;
    }
    if (!self || !m_store)
        co_return false;
    m_attempt.reset();
    emit confirmed();
    const auto& done = m_store->order();
    if (done.id && done.orderStatus != OrderStatus::Accepted && m_services.removeExpandedOrder)
        m_services.removeExpandedOrder(*done.id);
    co_return true;
}

QCoro::Task<> OnlineOrderConfirm::run(int minutes) {
    QPointer<OnlineOrderConfirm> self(this);
    QPointer<NewOrderState> store = m_store;
    const Attempt attempt = *m_attempt;
    const auto alive = [&] { return self && store && self->m_attempt; };
    const OrderWriteGate gate = store->gate();
    // The accept is a step of an order still new: one that moved, ended or was paid elsewhere is
    // refused before anything is sent, and one this dialog's earlier try moved is not moved again.
    std::optional<OrderWriteGate::Checked> checked;
    if (attempt.newStatus && !attempt.statusDone) {
        OrderPostDto seen = store->tmpOrder().value_or(store->order());
        seen.orderStatus = OrderStatus::New;
        checked = co_await gate.check(seen, OrderWriteGate::Write::Step, *attempt.newStatus);
        if (!alive())
            co_return;
    }
    SendOptions options;
    options.minutes = minutes;
    options.updateStatus = false;
    // A scheduled order is not cooked yet.
    options.printKitchen = attempt.newStatus != OrderStatus::Accepted;
    // The update is the same on a retry; what it printed is not printed again.
    options.shouldPrint = !attempt.saved;
    options.checked = checked ? &checked->server : nullptr;
    if (!checked || !checked->landed) {
        co_await store->sendOrder(options);
        if (!alive())
            co_return;
    }
    // The save let go of the busy flag; the status and payment steps still belong to this road.
    store->loadingState()->startLoading();
    self->m_attempt->saved = true;
    if (!attempt.newStatus && !attempt.onlinePayment)
        co_return;
    if (!store->order().id)
        throw std::runtime_error("online order without id");
    const std::int64_t id = *store->order().id;
    if (attempt.newStatus && !attempt.statusDone) {
        const bool bolt = OrderModelExtension::isPlatformBolt(store->order());
        const std::optional<std::int64_t> boltCookingTime =
            bolt ? std::optional<std::int64_t>(minutes) : std::nullopt;
        if (!checked->landed)
            co_await gate.status(id, *attempt.newStatus, boltCookingTime, !attempt.onlinePayment);
        if (!alive())
            co_return;
        self->m_attempt->statusDone = true;
        OrderPostDto next = store->order();
        next.orderStatus = *attempt.newStatus;
        store->setOrder(std::move(next));
    }
    if (attempt.onlinePayment && !attempt.paymentDone) {
        co_await gate.paymentStatus(id, PaymentStatus::Paid);
        if (!alive())
            co_return;
        self->m_attempt->paymentDone = true;
        OrderPostDto next = store->order();
        next.paymentStatus = PaymentStatus::Paid;
        store->setOrder(std::move(next));
    }
    // The steps answer with no order: a reject or cancel that met them is read after them.
    if (checked) {
        OrderPostDto seen = checked->server;
        if (attempt.onlinePayment)
            seen.paymentStatus = PaymentStatus::Paid;
        co_await gate.confirm(std::move(seen), OrderWriteGate::Press{attempt.newStatus, false}, true);
    }
}
