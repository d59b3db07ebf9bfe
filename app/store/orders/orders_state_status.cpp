#include "store/orders/orders_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "http/api_error_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "services/orders_mapper_service.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/order_store/delivery_rules.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/given_back.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_store_base.h"
#include "store/order_store/own_steps.h"
#include "store/order_store/payment_lines.h"
#include "store/orders/order_sorting.h"
#include "store/orders/orders_state_detail.h"

#include <QPointer>

using namespace orders_detail;

namespace {

// A request's failure says what happened (no answer, a refusal with its reason); anything else is
// not the staff's to fix.
QString stepFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        return refused.text();
    } catch (const ApiException& failed) {
        return ApiErrorExtension::errorMessage(failed);
    } catch (...) {
        return translateKey(QStringLiteral("errors.unexpectedError"));
    }
}

} // namespace

namespace {

struct Mapping {
    std::optional<OrderStatus> status;
    std::optional<PaymentStatus> paymentStatus;
};

Mapping mapAction(const OrderPostDto& order, ButtonStatus action) {
    const bool delivery = order.type == OrderType::Delivery;
    switch (action) {
    case ButtonStatus::REJECT:
        return {OrderStatus::Rejected, {}};
    case ButtonStatus::CANCEL:
        return {OrderStatus::Canceled, {}};
    case ButtonStatus::APPROVE:
        return {OrderModelExtension::isAsap(order) ? OrderStatus::InPreparation : OrderStatus::Accepted, {}};
    case ButtonStatus::READY:
        return {OrderStatus::Ready, {}};
    case ButtonStatus::COOK:
        return {OrderStatus::InPreparation, {}};
    case ButtonStatus::PICKED_UP:
        return {delivery ? OrderStatus::InDelivery : OrderStatus::Completed, {}};
    case ButtonStatus::ATTACH_DELIVERY_DETAILS:
        return {order.orderStatus, {}};
    case ButtonStatus::PAY:
        return {delivery ? std::optional(OrderStatus::InDelivery) : std::nullopt, PaymentStatus::Paid};
    case ButtonStatus::DELIVERED:
        return {OrderStatus::Completed, {}};
    case ButtonStatus::NOT_DELIVERED:
        return {OrderStatus::CompletedUnpaid, {}};
    }
    return {};
}

enum class Receipt { None, Kitchen, Customer };

Receipt receiptFor(bool autoUpdate, OrderStatus oldStatus, OrderStatus mapped, const OrderPostDto& changed) {
    // A cancelled or rejected scheduled order goes to no kitchen.
    const bool closing = mapped == OrderStatus::Canceled || mapped == OrderStatus::Rejected;
    if (autoUpdate || (oldStatus == OrderStatus::Accepted && changed.shouldPrintKitchenReceipt && !closing))
        return Receipt::Kitchen;
    const bool paidOnline = oldStatus == OrderStatus::Ready && changed.mode == OrderMode::Online &&
                            OrderModelExtension::hasOnlinePaymentMethod(changed) &&
                            changed.paymentStatus == PaymentStatus::Paid;
    const bool readyDelivery = oldStatus == OrderStatus::Ready && changed.type == OrderType::Delivery &&
                               mapped != OrderStatus::InPreparation;
    const bool woltDriveShop = oldStatus == OrderStatus::InPreparation && mapped == OrderStatus::Ready &&
                               changed.woltDriveDetails && changed.platformType == "Shop";
    return paidOnline || readyDelivery || woltDriveShop ? Receipt::Customer : Receipt::None;
}

// An order accepted now was never in the kitchen: every line is new to it.
OrderPostDto kitchenCopy(const OrderPostDto& before, OrderPostDto changed) {
    if (before.orderStatus == OrderStatus::New)
        changed.orderProducts =
            ImmList<OrderProductModel>(LineMarks::asSaved(changed.orderProducts.toVector()));
    return changed;
}

OrderWriteGate::Write writeOf(ButtonStatus action) {
    switch (action) {
    case ButtonStatus::REJECT:
    case ButtonStatus::CANCEL:
        return OrderWriteGate::Write::Cancel;
    case ButtonStatus::DELIVERED:
        return OrderWriteGate::Write::Delivered;
    case ButtonStatus::NOT_DELIVERED:
        return OrderWriteGate::Write::NotDelivered;
    default:
        return OrderWriteGate::Write::Step;
    }
}

// A hand-out of an order whose money taken falls short of what it costs: the rest is taken first.
bool handsOutShort(const OrderPostDto& server, OrderStatus target) {
    return target == OrderStatus::Completed && OrderMoney::rest(server).has_value();
}

// The order's number as the board shows it.
QString orderName(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber);
}

QString money(const Decimal& amount) {
    return DecimalHelper::toCurrency(amount);
}

// The branch's payment methods, to plan a delivery's payment and name its lines.
ImmList<PaymentMethodsModel> branchPaymentMethods() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<AuthState>())
        if (const auto branch = locator.get<AuthState>().currentBranch())
            return branch->paymentMethods;
    return {};
}

// What to give back of an order, replacing what the board said of that order before.
void sayGiveBack(const OrdersStateServices& services, std::int64_t orderId, const QString& words) {
    if (services.showKeyedLasting)
        services.showKeyedLasting(words, MoneyWords::giveBackKey(orderId));
    else if (services.showError)
        services.showError(words);
}

QString paymentMethodName(const OrderPaymentModel& line) {
    if (line.paymentMethod)
        return QString::fromStdString(line.paymentMethod->name);
    for (const auto& method : branchPaymentMethods())
        if (method.id == line.paymentMethodId)
            return QString::fromStdString(method.name);
    return QStringLiteral("#%1").arg(line.paymentMethodId);
}

// The branch's payment methods to take a delivery's rest in, the delivery's own first.
// The methods a courier takes a rest in: the branch's offline-active ones, without "Online" (no
// shop charged the rest) and Bonus (no customer at the door to take it from); the method of the
// delivery's last payment line first when it is one of them.
QVariantList restMethodChoices(const OrderPostDto& order) {
    std::vector<PaymentMethodsModel> methods;
    for (const auto& method : branchPaymentMethods())
        if (method.isOfflineActive && method.name != "Online" && method.name != "Bonus")
            methods.push_back(method);
    if (!order.orderPaymentMethods.empty()) {
        const std::int64_t last = order.orderPaymentMethods.back().paymentMethodId;
        std::stable_partition(methods.begin(), methods.end(),
                              [last](const PaymentMethodsModel& method) { return method.id == last; });
    }
    QVariantList choices;
    for (const auto& method : methods)
        choices.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(method.id)},
                                   {QStringLiteral("name"), QString::fromStdString(method.name)}});
    return choices;
}

// The server's copy as the card shows it: the card's print choices and customer stay.
OrderPostDto onCard(const OrderPostDto& card, OrderPostDto server) {
    server.shouldPrintKitchenReceipt = card.shouldPrintKitchenReceipt;
    server.shouldPrintCustomerReceipt = card.shouldPrintCustomerReceipt;
    server.customer = card.customer;
    server.customerId = card.customerId;
    return server;
}

} // namespace

OrderWriteGate OrdersState::gate() {
    return OrderWriteGate::of(
        this, [](OrdersState& board, const OrderPostDto& copy) { board.showServerCopy(copy); },
        [](OrdersState& board, const QString& message) {
            if (board.m_services.showError)
                board.m_services.showError(message);
        });
}

void OrdersState::showServerCopy(const OrderPostDto& copy) {
    OrderPostDto order = OrdersMapperService::mapDeliveryZone(copy);
    order.timeElapsedInSeconds = OrderSorting::elapsedSeconds(order, DateTime::now());
    // An open order screen follows the copy as it follows the hub's.
    m_latestOrderUpdate = order;
    emit orderUpdates(order);
    addOrReplaceOrder(order);
}

void OrdersState::changeOrderStatus(const OrderPostDto& order, ButtonStatus action) {
    if (!order.id)
        return;
    const std::int64_t id = *order.id;
    const auto listed = findOrder(id);
    if (!listed)
        return;
    OrderPostDto base = *listed;
    base.customer = order.customer;
    base.customerId = order.customerId;

    const Mapping mapping = mapAction(base, action);
    if (mapping.status == base.orderStatus && mapping.paymentStatus == base.paymentStatus)
        return;
    // A step that sends nothing changes the board alone.
    if (!mapping.status || *mapping.status == base.orderStatus) {
        applyStep(base, base, action);
        return;
    }
    runDetached(stepThroughGate(std::move(base), action), "an order's status change");
}

QCoro::Task<> OrdersState::stepThroughGate(OrderPostDto seen, ButtonStatus action) {
    QPointer<OrdersState> self(this);
    // Made before the awaits: GCC destroys a temporary made inside a co_await expression twice.
    const OrderWriteGate writes = gate();
    const std::int64_t id = *seen.id;
    const Mapping mapping = mapAction(seen, action);
    addLoading(id);
    std::optional<OrderWriteGate::Checked> checked;
    try {
        checked = co_await writes.check(seen, writeOf(action), mapping.status);
        if (self && !checked->landed && handsOutShort(checked->server, *mapping.status)) {
            // Only a Pay books money: the rest is taken with Pay before the order is handed out.
            showServerCopy(checked->server);
            throw OrderStepRefused(
                "toastMessage.handOutUnpaidRest",
                MoneyWords::withGivenBack(
                    checked->server, translateKey(QStringLiteral("toastMessage.handOutUnpaidRest"),
                                                  {orderName(seen), money(*OrderMoney::rest(checked->server))})));
        }
        // Money taken that covers the order, its status left UnPaid: the hand-out books it Paid first.
        if (self && !checked->landed && *mapping.status == OrderStatus::Completed &&
            checked->server.paymentStatus != PaymentStatus::Paid && OrderMoney::coversCost(checked->server)) {
            co_await writes.paymentStatus(id, PaymentStatus::Paid, false);
            checked->server.paymentStatus = PaymentStatus::Paid;
        }
        if (self && !checked->landed && *mapping.status == OrderStatus::InPreparation) {
            // The step to the kitchen, its answer lost, is read after: landed, it is finished now
            // (its slip printed), not on a later press.
            if (auto read = co_await writes.statusOrRead(id, *mapping.status, std::nullopt, true))
                checked->server = std::move(*read);
        } else if (self && !checked->landed) {
            co_await writes.status(id, *mapping.status, std::nullopt, true);
            // A step that ends the order unpaid is read after: a payment taken elsewhere meanwhile is said.
            if (self && writeOf(action) != OrderWriteGate::Write::Step)
                if (auto read =
                        co_await writes.confirm(seen, OrderWriteGate::Press{mapping.status, false}, true))
                    checked->server = std::move(*read);
        }
    } catch (...) {
        if (self)
            stepFailed(seen, std::current_exception(), action);
        co_return;
    }
    if (!self)
        co_return;
    const OrderPostDto server = onCard(seen, std::move(checked->server));
    applyStep(seen, server, action);
    // A forward step's copy is the one read before it.
    OrderPostDto ended = server;
    ended.orderStatus = mapping.status.value_or(server.orderStatus);
    if (OrderEdit::hasEnded(ended))
        sayMoneyAtEnd(seen, ended);
}

void OrdersState::stepFailed(const OrderPostDto& seen, std::exception_ptr error, ButtonStatus action) {
    const std::int64_t orderId = seen.id.value_or(0);
    removeLoading(orderId);
    QString text = stepFailureText(error);
    // A refusal showed the server's copy already; any other failure fetches it.
    const bool refused = OrderStoreBase::isRefusal(error);
    if (!refused) {
        runDetached(refetchOrder(orderId), "the refused order's refetch");
        // A failed hand-out or delivery says what did not happen, not only the failure.
        if (action == ButtonStatus::PICKED_UP)
            text = translateKey(QStringLiteral("toastMessage.handOutFailed"), {text});
        else if (action == ButtonStatus::DELIVERED)
            text = translateKey(QStringLiteral("toastMessage.deliveredFailed"), {text});
    }
    // Routine refusals name their order (staff tell which card was refused) and go after a few
    // seconds; what staff must act on stays.
    const bool lasting = OrderStoreBase::isLastingFailure(error);
    if (!lasting && m_services.showNotice)
        m_services.showNotice(OrderNumberExtension::text(seen.id, seen.dailyNumber), text);
    else if (m_services.showError)
        // A lasting message stays after the card moved on: it names its order, and ends once a
        // press of that order goes through.
        m_services.showError(
            lasting && !OrderStoreBase::namesItsOrder(error) ? OrderWriteGate::aboutOrder(seen, text) : text);
}

void OrdersState::applyStep(const OrderPostDto& seen, const OrderPostDto& server, ButtonStatus action) {
    const Mapping mapping = mapAction(seen, action);
    const bool autoUpdate = OrderModelExtension::isAutoUpdateNewOrder(seen);
    const DateTime now = DateTime::now();

    OrderPostDto changed = server;
    if (autoUpdate) {
        changed.updated = now;
        changed.timeElapsedInSeconds = OrderSorting::elapsedSeconds(changed, now);
    }
    changed.orderStatus = mapping.status.value_or(server.orderStatus);
    changed.paymentStatus = mapping.paymentStatus.value_or(server.paymentStatus);

    switch (receiptFor(autoUpdate, seen.orderStatus, changed.orderStatus, changed)) {
    case Receipt::Kitchen:
        // This terminal's step to the kitchen printed its slip already (an online dialog's accept,
        // or this card's earlier press): a card left behind by the board is not a second order.
        if (changed.orderStatus == OrderStatus::InPreparation && changed.id) {
            if (OwnSteps::slipPrinted(*changed.id))
                break;
            if (changed.shouldPrintKitchenReceipt)
                OwnSteps::noteSlipPrinted(*changed.id);
        }
        printReceipt(kitchenCopy(seen, changed), false, true);
        break;
    case Receipt::Customer:
        printReceipt(changed, true, false);
        break;
    case Receipt::None:
        break;
    }
    addOrReplaceOrder(changed);
    removeLoading(changed.id.value_or(0));
}

void OrdersState::changeOrderStatus(qint64 orderId, const QString& actionName) {
    const auto action = enumFromName<ButtonStatus>(actionName.toStdString());
    const auto order = findOrder(orderId);
    if (action && order)
        changeOrderStatus(*order, *action);
}

void OrdersState::addLoading(std::int64_t orderId) {
    if (std::find(m_loadingOrderIds.begin(), m_loadingOrderIds.end(), orderId) != m_loadingOrderIds.end())
        return;
    m_loadingOrderIds.push_back(orderId);
    syncFlags();
    emit loadingOrderIdsChanged();
}

void OrdersState::printReceipt(const OrderPostDto& order, bool printCustomer, bool printKitchen) {
    // The kitchen flag gates both receipts of a status change.
    if (order.shouldPrintKitchenReceipt && m_services.printCheck)
        m_services.printCheck(order, printCustomer, printKitchen);
}

void OrdersState::removeLoading(qint64 orderId) {
    const auto it = std::find(m_loadingOrderIds.begin(), m_loadingOrderIds.end(), orderId);
    if (it == m_loadingOrderIds.end())
        return;
    m_loadingOrderIds.erase(it);
    syncFlags();
    emit loadingOrderIdsChanged();
}

QCoro::Task<> OrdersState::onOrderDelivered(OrderPostDto order, std::optional<std::int64_t> restMethodId) {
    if (!order.id)
        co_return;
    const std::int64_t id = *order.id;
    QPointer<OrdersState> self(this);
    const OrderWriteGate writes = gate();
    addLoading(id);
    std::optional<OrderWriteGate::Checked> checked;
    try {
        checked = co_await writes.check(order, OrderWriteGate::Write::Delivered, OrderStatus::Completed);
        if (self && !checked->landed)
            checked->server = co_await completePaid(order, checked->server, restMethodId);
    } catch (...) {
        // The card takes the delivered tap again.
        if (self)
            stepFailed(order, std::current_exception(), ButtonStatus::DELIVERED);
        throw;
    }
    if (!self)
        co_return;
    OrderPostDto server = onCard(order, std::move(checked->server));
    server.paymentStatus = PaymentStatus::Paid;
    applyStep(order, server, ButtonStatus::DELIVERED);
}

QCoro::Task<OrderPostDto> OrdersState::completePaid(const OrderPostDto& seen, OrderPostDto server,
                                                    std::optional<std::int64_t> restMethodId) {
    QPointer<OrdersState> self(this);
    const OrderWriteGate writes = gate();
    const std::int64_t id = *server.id;
    const Decimal due = OrderMoney::amountDue(server);
    const Decimal planned = OrderMoney::paidFor(server);
    const bool alreadyPaid = server.paymentStatus == PaymentStatus::Paid;
    // Taken more than it now costs (a dish taken off after the payment): the delivery is finished
    // with its payment as taken, and staff are told what to give back.
    const std::optional<Decimal> overpaid =
        alreadyPaid && planned > due ? std::optional(planned - due) : std::nullopt;
    // Taken less (a dish added after the payment, or money of it given back): the courier took the
    // rest, in the method staff name; the lines taken stay as they are. A Wolt or Bolt order's lines
    // are the platform's: no press writes them (it has no rest).
    const std::optional<Decimal> shortBy = alreadyPaid ? OrderMoney::rest(server) : std::nullopt;
    const bool takenShort = shortBy.has_value();
    std::optional<UpdateOrderDto> update;
    std::optional<QString> told;
    if (takenShort) {
        if (!restMethodId) {
            showServerCopy(server);
            throw OrderStepRefused("toastMessage.deliveredRestMethodNeeded",
                                   translateKey(QStringLiteral("toastMessage.deliveredRestMethodNeeded"),
                                                {orderName(seen), money(*shortBy)}));
        }
        // Booked per company as the pay tab books a rest: each block's part with its entity.
        auto rest = PaymentLines::restLines(
            *restMethodId, OrderMoney::restByBlocks(server, OrderPricing::priceListByFiscals(server)));
        if (rest.empty()) {
            rest.emplace_back();
            rest.back().paymentMethodId = *restMethodId;
            rest.back().amount = shortBy->toDouble();
        }
        std::vector<OrderPaymentModel> lines = server.orderPaymentMethods.toVector();
        lines.insert(lines.end(), rest.begin(), rest.end());
        update.emplace();
        update->orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(lines));
        told = translateKey(QStringLiteral("toastMessage.deliveredRestBooked"),
                            {orderName(seen), money(*shortBy), paymentMethodName(rest.front())});
    } else if (!overpaid && planned != due && !OrderMoney::isPlatformOrder(server)) {
        // An unpaid delivery's lines are the courier's plan: the line that can takes the difference,
        // in its own method, and staff are told which.
        auto plan = PaymentLines::planToDue(server.orderPaymentMethods, due);
        if (!plan)
            if (const auto entry = DeliveryRules::placeholderPayment(server, branchPaymentMethods()))
                plan = PaymentLines::PlanToDue{{*entry}, true, 0};
        if (!plan) {
            showServerCopy(server);
            throw OrderStepRefused("toastMessage.deliveredPlanNotDue",
                                   translateKey(QStringLiteral("toastMessage.deliveredPlanNotDue"),
                                                {money(planned), money(due)}));
        }
        update.emplace();
        update->orderPaymentMethods = ImmList<OrderPaymentModel>(plan->lines);
        if (server.change != 0)
            update->change = 0.0;
        const auto line = plan->takes ? std::optional(plan->lines[*plan->takes]) : std::nullopt;
        told = translateKey(QStringLiteral("toastMessage.deliveredPaymentSetToDue"),
                            {orderName(seen), money(planned), money(due),
                             line ? paymentMethodName(*line) : QString(),
                             line ? money(Decimal::fromDouble(line->amount)) : QString()});
    }
    if (update) {
        update->pickUpEta = server.pickUpEta;
        const auto answer = co_await writes.update(server, *update, false);
        if (!self)
            co_return server;
        // Said now, whatever a later step meets; the board holds the lines booked, so the next
        // press reads them as its own.
        say(*told);
        if (auto listed = findOrder(id)) {
            listed->orderPaymentMethods = answer ? answer->orderPaymentMethods : *update->orderPaymentMethods;
            addOrReplaceOrder(*listed);
        }
    }
    const OrderWriteGate::Press paying{std::nullopt, true, PaymentStatus::Paid, overpaid};
    if (!alreadyPaid) {
        co_await writes.paymentStatus(id, PaymentStatus::Paid, false);
        if (!self)
            co_return server;
    }
    // Completed would write over a cancel that met the payment: the order is read first.
    co_await writes.confirm(seen, paying);
    if (!self)
        co_return server;
    if (overpaid)
        if (const auto words = MoneyWords::giveBack(server))
            sayGiveBack(m_services, id, *words);
    // The board knows the order is paid by this press: its next try is not told "paid elsewhere".
    if (auto listed = findOrder(id); listed && listed->paymentStatus != PaymentStatus::Paid) {
        listed->paymentStatus = PaymentStatus::Paid;
        addOrReplaceOrder(*listed);
    }
    co_await writes.status(id, OrderStatus::Completed, std::nullopt, true);
    if (!self)
        co_return server;
    // The steps answer with no order: what they met is read after them.
    OrderWriteGate::Press completing = paying;
    completing.status = OrderStatus::Completed;
    auto read = co_await writes.confirm(seen, completing, true);
    co_return read.value_or(server);
}

void OrdersState::say(const QString& message) {
    if (m_services.showError)
        m_services.showError(message);
}

void OrdersState::sayMoneyAtEnd(const OrderPostDto& seen, const OrderPostDto& ended) {
    // A Wolt or Bolt order's money is the platform's to settle.
    if (!OrderPricing::allPriced(ended) || OrderMoney::isPlatformOrder(ended))
        return;
    const Decimal due = OrderMoney::amountDue(ended);
    const Decimal paid = OrderMoney::paidFor(ended);
    const QString name = orderName(seen);
    if (ended.orderStatus == OrderStatus::Completed && paid > due)
        if (const auto words = MoneyWords::giveBack(ended))
            sayGiveBack(m_services, ended.id.value_or(0), *words);
    // Compared at its end: what was said to give back of it is kept no longer.
    if (ended.id && OrderEdit::hasEnded(ended))
        GivenBack::orderEnded(*ended.id);
    // Money booked on an order that ended unsold goes back to the customer. (A web-shop order
    // rejected with its online payment is refunded by the shop.)
    const bool unsold =
        ended.orderStatus == OrderStatus::CompletedUnpaid || ended.orderStatus == OrderStatus::Canceled;
    if (unsold && ended.paymentStatus == PaymentStatus::Paid && paid > Decimal(0))
        say(translateKey(QStringLiteral("toastMessage.moneyBookedGoesBack"),
                         {name, OrderStatusExtension::title(ended.orderStatus), money(paid)}));
}

void OrdersState::onOrderDelivered(qint64 orderId) {
    const auto order = findOrder(orderId);
    if (!order)
        return;
    // Booked paid for less than it costs: nothing is sent until staff say how the courier took the rest.
    if (order->paymentStatus == PaymentStatus::Paid && !OrderMoney::isPlatformOrder(*order))
        if (const auto rest = OrderMoney::rest(*order)) {
            // Without a method a courier can take, the dialog says so and offers only the way back.
            const QVariantList choices = restMethodChoices(*order);
            emit deliveredRestAsked(
                orderId,
                MoneyWords::withGivenBack(*order, translateKey(choices.isEmpty()
                                                                   ? QStringLiteral("orderInfo.deliveredRestNoMethod")
                                                                   : QStringLiteral("orderInfo.deliveredRestQuestion"),
                                                               {orderName(*order), money(*rest)})),
                choices);
            return;
        }
    runDetached(onOrderDelivered(*order), "the delivered order's payment");
}

void OrdersState::deliveredWithRest(qint64 orderId, qint64 methodId) {
    if (const auto order = findOrder(orderId))
        runDetached(onOrderDelivered(*order, methodId), "the delivered order's payment");
}

QCoro::Task<> OrdersState::rejectOrder(OrderPostDto order) {
    if (!order.id)
        co_return;
    OrderPostDto withEntity = order;
    if (!withEntity.businessEntityId) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<CashDeskState>())
            if (const auto& desk = locator.get<CashDeskState>().sessionBusinessEntity())
                withEntity.businessEntityId = desk->businessEntityId;
    }
    co_await completeRejection(
        order, OrderModelExtension::toUpdateOrderDto(withEntity, order),
        order.finalized && order.platformType == "Shop" ? std::optional(PaymentStatus::Paid) : std::nullopt);
}

QCoro::Task<> OrdersState::completeRejection(OrderPostDto rejected, UpdateOrderDto update,
                                             std::optional<PaymentStatus> payment) {
    const std::int64_t id = *rejected.id;
    QPointer<OrdersState> self(this);
    const OrderWriteGate writes = gate();
    // What staff rejected is the card as it was before the press marked it: an order that moved,
    // ended or was paid elsewhere since is refused.
    OrderPostDto seen = findOrder(id).value_or(rejected);
    if (seen.orderStatus == OrderStatus::Rejected)
        seen.orderStatus = OrderStatus::New;
    // The status is the last step's alone: a PATCH carrying one could bring an ended order back.
    update.orderStatus.reset();
    addOrReplaceOrder(rejected);
    try {
        const auto checked =
            co_await writes.check(seen, OrderWriteGate::Write::Cancel, OrderStatus::Rejected);
        if (!self)
            co_return;
        if (!checked.landed) {
            // The reason staff gave is the server's news, whatever the card held.
            if (rejected.reason && rejected.reason != checked.server.reason)
                update.reason = rejected.reason;
            if (OrderEdit::changesAnything(update, checked.server))
                co_await writes.update(checked.server, update, false);
            if (payment)
                co_await writes.paymentStatus(id, *payment, false);
            co_await writes.status(id, OrderStatus::Rejected, std::nullopt, true);
            co_await writes.confirm(seen, OrderWriteGate::Press{OrderStatus::Rejected, false, payment}, true);
        }
    } catch (...) {
        if (self)
            runDetached(self->sayRejectionFailed(id, std::current_exception()),
                        "the failed rejection's read");
        throw;
    }
}

QCoro::Task<> OrdersState::sayRejectionFailed(std::int64_t orderId, std::exception_ptr error) {
    QPointer<OrdersState> self(this);
    QString message = stepFailureText(error);
    // A refusal put the server's copy on the board already.
    if (!OrderStoreBase::isRefusal(error)) {
        // The order left the board at the press: staff see what it is now, and are told.
        std::optional<OrderPostDto> server;
        try {
            server = co_await OrderEdit::readBack(orderId);
        } catch (...) {
        }
        if (!self)
            co_return;
        if (server) {
            showServerCopy(*server);
            message = translateKey(QStringLiteral("toastMessage.rejectNotFinished"),
                                   {message, OrderStatusExtension::title(server->orderStatus),
                                    PaymentStatusExtension::title(server->paymentStatus)});
        } else {
            runDetached(refetchOrder(orderId), "the refused rejection's refetch");
        }
    }
    if (m_services.showError)
        m_services.showError(message);
}

void OrdersState::updateOrderKitchenPrintStatus(qint64 orderId, bool value) {
    if (auto order = findOrder(orderId)) {
        order->shouldPrintKitchenReceipt = value;
        addOrReplaceOrder(*order);
    }
}

void OrdersState::updateOrderCustomerPrintStatus(qint64 orderId, bool value) {
    if (auto order = findOrder(orderId)) {
        order->shouldPrintCustomerReceipt = value;
        addOrReplaceOrder(*order);
    }
}
