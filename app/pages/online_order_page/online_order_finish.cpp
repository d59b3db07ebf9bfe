// "Finish the accept": an accept whose status step went out is finished from what the server holds,
// whichever press, dialog or run sent that step.
#include "pages/online_order_page/online_order_confirm.h"

#include "extensions/order_display_extension.h"
#include "providers/translation/translate_key.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/kitchen_step.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/order_write_gate.h"
#include "store/order_store/own_steps.h"

namespace {

// The step did not reach the server (it still shows the order before it): it is sent again.
bool stepMissing(const OrderPostDto& server, OrderStatus target) {
    return server.orderStatus == OrderStatus::New ||
           (server.orderStatus == OrderStatus::Accepted && target == OrderStatus::InPreparation);
}

} // namespace

QCoro::Task<OnlineOrderConfirm::Finish> OnlineOrderConfirm::finish() {
    QPointer<OnlineOrderConfirm> self(this);
    QPointer<NewOrderState> store = m_store;
    const Attempt attempt = *m_attempt;
    const std::int64_t id = *store->order().id;
    const OrderStatus target = *attempt.newStatus;
    const OrderWriteGate gate = store->gate();
    const KitchenStep::PrintCheck print = m_services.printCheck;
    std::optional<KitchenStep::Receipts> receipts;
    if (!attempt.printed)
        receipts = store->acceptedReceipts(attempt.toPrint.value_or(store->order()),
                                           target == OrderStatus::InPreparation);

    OrderWriteGate::refuseDuringOwnRequest(id);
    OrderPostDto server = co_await OrderEdit::readBack(id);
    // This terminal's own step, read where it went: its slip is due when the order is in the kitchen.
    KitchenStep::read(server);
    const bool ended = OrderEdit::hasEnded(server);
    if (!ended && stepMissing(server, target)) {
        if (self && self->m_attempt)
            self->m_attempt->statusDone = false;
        co_return Finish::StepMissing;
    }

    if (!ended) {
        OwnSteps::noteLanded(id, target);
        // Past the kitchen, the kitchen is done with it: no slip now, the customer receipt still.
        if (receipts) {
            receipts->order.orderProducts =
                ImmList<OrderProductModel>(LineMarks::asSaved(server.orderProducts.toVector()));
            receipts->kitchen = receipts->kitchen && server.orderStatus == OrderStatus::InPreparation;
            KitchenStep::landed(std::move(*receipts), print);
            if (self && self->m_attempt)
                self->m_attempt->printed = true;
        }
    }
    // Its payment step goes out only over an order neither paid (by it or anyone) nor ended.
    bool stoppedShort = false;
    if (!ended && attempt.onlinePayment && server.paymentStatus != PaymentStatus::Paid) {
        co_await gate.paymentStatus(id, PaymentStatus::Paid);
        OrderPostDto seen = server;
        server.paymentStatus = PaymentStatus::Paid;
        std::optional<OrderPostDto> read;
        const OrderWriteGate reading = keepingShown(gate, read);
        try {
            if (auto answer = co_await reading.confirm(
                    seen, OrderWriteGate::Press{std::nullopt, false, PaymentStatus::Paid, std::nullopt, true},
                    true))
                server = std::move(*answer);
        } catch (const OrderStepRefused&) {
            if (!read)
                throw;
            server = *read;
            stoppedShort = true;
        }
    }
    OwnSteps::noteAcceptFinished(id);
    if (ended)
        OwnSteps::orderEnded(id);
    if (self && self->m_services.settleMessage)
        self->m_services.settleMessage(OrderMessages::acceptKey(id));
    if (!self || !store)
        co_return Finish::Done;
    store->setOrder(server);
    if (stoppedShort)
        sayAcceptedShort(server);
    if (ended) {
        const auto& say = m_services.showLastingError ? m_services.showLastingError : m_services.showError;
        if (say)
            say(translateKey(QStringLiteral("toastMessage.acceptEnded"),
                             {OrderNumberExtension::text(server.id, server.dailyNumber),
                              OrderStatusExtension::title(server.orderStatus)}));
    }
    co_return Finish::Done;
}
