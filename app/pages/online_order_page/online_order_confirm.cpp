#include "pages/online_order_page/online_order_confirm.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/busy_scope.h"
#include "http/api_error_extension.h"
#include "providers/translation/translate_key.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/kitchen_step.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_write_gate.h"
#include "store/order_store/own_steps.h"

OnlineOrderConfirm::OnlineOrderConfirm(NewOrderState& store, CookingTimeChoice& choice,
                                       OrderStoreServices services, QObject* parent)
    : QObject(parent), m_store(&store), m_choice(&choice), m_services(std::move(services)) {}

QString OnlineOrderConfirm::failureText(bool woltDrive, std::exception_ptr error) {
    if (woltDrive)
        return translateKey(QStringLiteral("errors.woltError"));
    return CookingTimeChoice::failureText(CookingTimeChoice::RequestMessage, error);
}

std::optional<OnlineOrderConfirm::Attempt> OnlineOrderConfirm::resumed(const OrderPostDto& live) {
    if (!live.id)
        return std::nullopt;
    const auto begun = OwnSteps::unfinishedAccept(*live.id);
    if (!begun)
        return std::nullopt;
    // Until its status step went out, nothing of it is the kitchen's: a new press begins it anew.
    const auto outcome = OwnSteps::outcome(*live.id, begun->status);
    if (!outcome)
        return std::nullopt;
    Attempt attempt;
    attempt.baseCookingTime = begun->baseCookingTime;
    attempt.newStatus = begun->status;
    attempt.onlinePayment = begun->onlinePayment;
    attempt.saved = true;
    attempt.statusDone = outcome == OwnSteps::Outcome::Landed;
    // A scheduled order's accept printed what it prints with its step.
    attempt.printed =
        OwnSteps::slipPrinted(*live.id) || (attempt.statusDone && begun->status == OrderStatus::Accepted);
    return attempt;
}

bool OnlineOrderConfirm::finishesAccept(const OrderPostDto& live) {
    return resumed(live).has_value();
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
    // may already carry the minutes that attempt saved. An accept this terminal began in a dialog
    // closed since is finished here, not begun anew.
    const Attempt attempt =
        m_attempt ? *m_attempt
                  : resumed(live).value_or(
                        Attempt{.baseCookingTime = static_cast<int>(live.cookingTime),
                                .newStatus = isNew ? std::optional(OrderModelExtension::isAsap(live)
                                                                       ? OrderStatus::InPreparation
                                                                       : OrderStatus::Accepted)
                                                   : std::nullopt,
                                .onlinePayment = isNew && OrderModelExtension::hasOnlinePaymentMethod(live)});
    const int minutes = isNew || isAccepted || attempt.newStatus
                            ? attempt.baseCookingTime + m_choice->minutes()
                            : attempt.baseCookingTime;

    // An accept whose step landed has its cooking time saved: only what is left of it is finished.
    if (!attempt.statusDone && !OrderModelExtension::isAsap(live)) {
        const auto deadline = OrderModelExtension::deadlineDateTime(live);
        if (deadline &&
            deadline->isBefore(DateTime::now().addSeconds(static_cast<std::int64_t>(minutes) * 60))) {
            if (m_services.showError)
                m_services.showError(translateKey(QStringLiteral("errors.orderCookingTimeMoreThenDeadline")));
            co_return false;
        }
    }

    m_attempt = attempt;
    if (attempt.newStatus && live.id)
        OwnSteps::noteAcceptBegun(*live.id,
                                  {*attempt.newStatus, attempt.onlinePayment, attempt.baseCookingTime});
    try {
        co_await run(minutes);
    } catch (...) {
        // Lasting: a stopped accept leaves the order and its money as the server has them.
        if (self && m_store) {
            const auto& say =
                m_services.showLastingError ? m_services.showLastingError : m_services.showError;
            const auto error = std::current_exception();
            const OrderPostDto& order = m_store->order();
            // An accept left unfinished says so until it is finished or the order ends.
            if (const QString words = acceptWords(error); !words.isEmpty() && m_services.showTroubleLasting)
                m_services.showTroubleLasting(words, OrderMessages::acceptKey(*order.id));
            else if (say) {
                const QString text = failureText(order.woltDriveAddress.has_value(), error);
                // No answer is named, so it is told from another order's and ends once a press of this
                // one goes through.
                say(ApiErrorExtension::isUnanswered(error) && order.id && *order.id > 0
                        ? OrderWriteGate::aboutOrder(order, text)
                        : text);
            }
        }
        co_return false;
    }
    if (!self || !m_store)
        co_return false;
    m_attempt.reset();
    if (live.id) {
        OwnSteps::noteAcceptFinished(*live.id);
        if (m_services.settleMessage)
            m_services.settleMessage(OrderMessages::acceptKey(*live.id));
    }
    emit confirmed();
    const auto& done = m_store->order();
    if (done.id && done.orderStatus != OrderStatus::Accepted && m_services.removeExpandedOrder)
        m_services.removeExpandedOrder(*done.id);
    co_return true;
}

QString OnlineOrderConfirm::slipWords(const QStringList& keptFor) {
    return keptFor.isEmpty() ? translateKey(QStringLiteral("toastMessage.acceptSlipPrinted"))
                             : translateKey(QStringLiteral("toastMessage.acceptSlipKept"),
                                            {keptFor.join(QStringLiteral(", "))});
}

QString OnlineOrderConfirm::leftWords(const QString& orderName, const QStringList& keptFor, bool inKitchen) {
    QStringList parts{translateKey(QStringLiteral("toastMessage.acceptLeftOpen"), {orderName})};
    if (inKitchen)
        parts << slipWords(keptFor);
    parts << translateKey(QStringLiteral("toastMessage.acceptFinishWay"));
    return parts.join(QLatin1Char(' '));
}

QString OnlineOrderConfirm::acceptWords(std::exception_ptr error) const {
    if (!m_attempt || !m_attempt->newStatus || !m_store || !m_store->order().id)
        return {};
    const auto& order = m_store->order();
    const std::int64_t id = *order.id;
    const auto outcome = OwnSteps::outcome(id, *m_attempt->newStatus);
    if (!outcome)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused&) {
        return {};
    } catch (...) {
    }
    const QString name = OrderNumberExtension::text(order.id, order.dailyNumber);
    const QString reason = failureText(order.woltDriveAddress.has_value(), error);
    QStringList parts;
    if (*outcome == OwnSteps::Outcome::Unknown) {
        parts << translateKey(QStringLiteral("toastMessage.acceptStatusUnknown"), {name, reason});
    } else {
        parts << translateKey(QString::fromLatin1(m_attempt->onlinePayment && !m_attempt->paymentDone
                                                      ? "toastMessage.acceptPaymentFailed"
                                                      : "toastMessage.acceptStepFailed"),
                              {name, reason});
        if (m_attempt->newStatus == OrderStatus::InPreparation)
            parts << slipWords(m_services.slipKeptFor ? m_services.slipKeptFor(id) : QStringList());
    }
    parts << translateKey(QStringLiteral("toastMessage.acceptFinishWay"));
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<> OnlineOrderConfirm::run(int minutes) {
    QPointer<OnlineOrderConfirm> self(this);
    QPointer<NewOrderState> store = m_store;
    const auto alive = [&] { return self && store && self->m_attempt; };
    // Its status step went out before (this dialog, another, the last run): finished from the server's
    // copy, never sent again over it, unless the server shows it never arrived.
    const auto& begun = m_attempt->newStatus;
    if (begun && store->order().id && OwnSteps::outcome(*store->order().id, *begun)) {
        if (co_await finish() == Finish::Done || !alive())
            co_return;
    }
    const Attempt attempt = *m_attempt;
    const OrderWriteGate gate = store->gate();
    // The accept is a step of an order still new: one that moved, ended or was paid elsewhere is
    // refused before anything is sent.
    // An accept that books the online payment is a payment too: what the order costs and what was
    // paid must be what staff saw.
    const auto write = attempt.onlinePayment ? OrderWriteGate::Write::Pay : OrderWriteGate::Write::Step;
    std::optional<OrderWriteGate::Checked> checked;
    OrderPostDto seen = store->tmpOrder().value_or(store->order());
    if (attempt.newStatus) {
        seen.orderStatus = OrderStatus::New;
        checked = co_await gate.check(seen, write, *attempt.newStatus);
        if (!alive())
            co_return;
    }
    SendOptions options;
    options.minutes = minutes;
    options.updateStatus = false;
    // A scheduled order is not cooked yet.
    options.printKitchen = attempt.newStatus != OrderStatus::Accepted;
    // An accept prints once it went through, from the lines the server holds; an update prints as
    // it is saved. The update is the same on a retry; what it printed is not printed again.
    const bool accepts = attempt.newStatus.has_value();
    options.shouldPrint = !attempt.saved && !accepts;
    options.checked = checked ? &checked->server : nullptr;
    // What this dialog sends (a dish staff added before accepting included): its answer is read
    // against it, so only a change made elsewhere counts as one.
    std::optional<OrderPostDto> ownDraft;
    if (!checked || !checked->landed) {
        ownDraft = store->order();
        co_await store->sendOrder(options);
        if (!alive())
            co_return;
    }
    // The order as accepted, before its steps: what its slip and receipt are chosen by.
    if (accepts && !self->m_attempt->toPrint)
        self->m_attempt->toPrint = store->order();
    // The save let go of the busy flag; the status and payment steps still belong to this road.
    store->loadingState()->startLoading();
    self->m_attempt->saved = true;
    if (!attempt.newStatus && !attempt.onlinePayment)
        co_return;
    if (!store->order().id)
        throw std::runtime_error("online order without id");
    const std::int64_t id = *store->order().id;
    // The server's lines as this press knows them: the read before the step when it had landed, else
    // the save's answer.
    OrderPostDto toKitchen = self->m_attempt->toPrint.value_or(store->order());
    if (checked && checked->landed)
        toKitchen.orderProducts = checked->server.orderProducts;
    if (attempt.newStatus && !attempt.statusDone) {
        const bool bolt = OrderModelExtension::isPlatformBolt(store->order());
        const std::optional<std::int64_t> boltCookingTime =
            bolt ? std::optional<std::int64_t>(minutes) : std::nullopt;
        if (!checked || !checked->landed) {
            // What goes with the step once it landed, taken now: the slip is the step's, and the dialog
            // may be closed by the time its answer comes.
            std::optional<KitchenStep::Receipts> receipts;
            if (accepts && !self->m_attempt->printed)
                receipts = store->acceptedReceipts(toKitchen, options.printKitchen);
            const KitchenStep::PrintCheck print = m_services.printCheck;
            const OrderStoreServices services = m_services;
            const QString name = OrderNumberExtension::text(id, store->order().dailyNumber);
            const auto landed =
                co_await gate.statusOrRead(id, *attempt.newStatus, boltCookingTime, !attempt.onlinePayment);
            if (landed)
                toKitchen.orderProducts = landed->orderProducts;
            if (receipts) {
                receipts->order.orderProducts =
                    ImmList<OrderProductModel>(LineMarks::asSaved(toKitchen.orderProducts.toVector()));
                KitchenStep::landed(std::move(*receipts), print);
                if (self && self->m_attempt)
                    self->m_attempt->printed = true;
            }
            if (!alive()) {
                // The dialog closed while its step was on its way: with nothing left to send the accept
                // is done; a payment step left is said, with the way to finish it.
                if (!attempt.onlinePayment)
                    OwnSteps::noteAcceptFinished(id);
                else if (services.showTroubleLasting)
                    services.showTroubleLasting(
                        leftWords(name,
                                  attempt.newStatus == OrderStatus::InPreparation && services.slipKeptFor
                                      ? services.slipKeptFor(id)
                                      : QStringList(),
                                  attempt.newStatus == OrderStatus::InPreparation),
                        OrderMessages::acceptKey(id));
                co_return;
            }
        }
        if (!alive())
            co_return;
        self->m_attempt->statusDone = true;
        OrderPostDto next = store->order();
        next.orderStatus = *attempt.newStatus;
        store->setOrder(std::move(next));
    }
    // The slip belongs to the step that sent the order to the kitchen: printed as soon as it is known
    // to have landed, once, whatever a later step of this press does.
    if (accepts && !self->m_attempt->printed) {
        KitchenStep::landed(store->acceptedReceipts(toKitchen, options.printKitchen), m_services.printCheck);
        self->m_attempt->printed = true;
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
    // The steps answer with no order: a reject or cancel that met them is read after them, and the
    // money the accept booked against what the order costs.
    std::optional<OrderPostDto> read;
    std::exception_ptr stop;
    if (checked) {
        OrderPostDto before = ownDraft.value_or(checked->server);
        before.orderStatus = seen.orderStatus;
        before.paymentStatus = seen.paymentStatus;
        // A read that stops the accept still shows the server's copy: the status step landed, and
        // the kitchen cooks what that copy holds.
        const OrderWriteGate reading = keepingShown(gate, read);
        try {
            read = co_await reading.confirm(std::move(before),
                                            OrderWriteGate::Press{attempt.newStatus, false,
                                                                  attempt.onlinePayment
                                                                      ? std::optional(PaymentStatus::Paid)
                                                                      : std::nullopt,
                                                                  std::nullopt, attempt.onlinePayment},
                                            true);
        } catch (const OrderStepRefused&) {
            if (!read)
                throw;
            stop = std::current_exception();
        }
        if (!alive())
            co_return;
    }
    // An order that ended meanwhile: its refusal says what happened to it.
    if (stop && OrderEdit::hasEnded(*read))
        std::rethrow_exception(stop);
    if (stop)
        sayAcceptedShort(*read);
}

void OnlineOrderConfirm::sayAcceptedShort(const OrderPostDto& server) {
    const auto& say = m_services.showLastingError ? m_services.showLastingError : m_services.showError;
    if (!say)
        return;
    // Said only when money is owed or to give back, in this order's way of settling it.
    auto words = MoneyWords::owed(server, OrderMoney::unpaid(server));
    if (!words)
        words = MoneyWords::giveBack(server);
    if (!words)
        return;
    say(joinedWords(QStringLiteral("toastMessage.twoParts"),
                    {translateKey(QStringLiteral("toastMessage.acceptedAndSent"),
                                  {OrderNumberExtension::text(server.id, server.dailyNumber)}),
                     *words}));
}

OrderWriteGate OnlineOrderConfirm::keepingShown(const OrderWriteGate& gate,
                                                std::optional<OrderPostDto>& shown) {
    OrderWriteGate keeping = gate;
    keeping.showServerCopy = [show = gate.showServerCopy, &shown](const OrderPostDto& copy) {
        shown = copy;
        if (show)
            show(copy);
    };
    return keeping;
}
