#include "store/order_store/kitchen_step.h"

#include "providers/service_locator.h"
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
        // Noted before it is queued: no other road of the order makes a second one.
        if (OwnSteps::slipPrinted(id))
            receipts.kitchen = false;
        else
            OwnSteps::noteSlipPrinted(id);
    }
    if (receipts.kitchen || receipts.customer)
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
    if (earlierRun)
        printer.offerKitchenSlip(server);
    else
        printer.printCheck(server, false, false, true);
}

} // namespace KitchenStep
