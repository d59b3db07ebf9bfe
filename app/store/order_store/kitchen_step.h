#pragma once

#include "models/order/order_post_dto.h"

#include <functional>

// The slip of this terminal's step that sends an order to the kitchen belongs to that step, not to
// the screen that pressed it: it is made the moment the step is known to have landed (its answer,
// or a read after its own unanswered request), once per order, whoever learnt it.
namespace KitchenStep {

using PrintCheck =
    std::function<void(const OrderPostDto&, bool printCustomer, bool openDrawer, bool printKitchen)>;

// What goes with the step once it landed: the order as it went to the kitchen and which receipts.
struct Receipts {
    OrderPostDto order;
    bool customer = false;
    bool kitchen = false;
};

// The step landed: prints what goes with it, unless its slip was made for the order already.
void landed(Receipts receipts, const PrintCheck& print);

// A read of an order whose step to In preparation this terminal sent without hearing that it
// landed. Read In preparation, the step landed and its slip is due: printed, or offered as missed
// when the step was sent before this run. Read past it, the step landed and no slip prints now.
void read(const OrderPostDto& server);

} // namespace KitchenStep
