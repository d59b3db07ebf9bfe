#include "store/order_store/kitchen_step.h"

#include "providers/service_locator.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/own_steps.h"
#include "store/printer/printer_state.h"

namespace KitchenStep {

namespace {

bool pastTheKitchen(OrderStatus status) {
    switch (status) {
    case OrderStatus::Ready:
    case OrderStatus::PickedUp:
    case OrderStatus::InDelivery:
    case OrderStatus::Delivered:
    case OrderStatus::Completed:
        return true;
    default:
        return false;
    }
}

} // namespace

void landed(Receipts receipts, const PrintCheck& print) {
    if (!receipts.order.id || !print)
        return;
    const std::int64_t id = *receipts.order.id;
    if (receipts.kitchen) {
        // Another road of the order made its slip, with what goes with it.
        if (OwnSteps::slipPrinted(id))
            return;
        // Noted before it is queued: no other road of the order makes a second one.
        OwnSteps::noteSlipPrinted(id);
    }
    print(receipts.order, receipts.customer, false, receipts.kitchen);
}

void read(const OrderPostDto& server) {
    if (!server.id || OwnSteps::outcome(*server.id, OrderStatus::InPreparation) != OwnSteps::Outcome::Unknown)
        return;
    const std::int64_t id = *server.id;
    const bool inKitchen = server.orderStatus == OrderStatus::InPreparation;
    if (!inKitchen && !pastTheKitchen(server.orderStatus))
        return;
    const bool earlierRun = OwnSteps::unknownFromEarlierRun(id, OrderStatus::InPreparation);
    OwnSteps::noteLanded(id, OrderStatus::InPreparation);
    if (!inKitchen || OwnSteps::slipPrinted(id))
        return;
    OwnSteps::noteSlipPrinted(id);
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<PrinterState>())
        return;
    auto& printer = locator.get<PrinterState>();
    // The kitchen never had it: every line goes on its slip, whatever marks the server kept.
    OrderPostDto slip = server;
    slip.orderProducts = ImmList<OrderProductModel>(LineMarks::asSaved(server.orderProducts.toVector()));
    if (earlierRun)
        printer.offerKitchenSlip(slip);
    else
        printer.printCheck(slip, false, false, true);
}

} // namespace KitchenStep
