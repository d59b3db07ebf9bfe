#pragma once

#include "constants/order_enums.h"

#include <cstdint>
#include <optional>

// What this terminal knows of its own status steps, per order, saved so that a restart keeps it: a step
// whose answer was lost or a 5xx is unknown until a read shows it landed; one answered, or read as
// landed, is landed. Kept apart from any screen, board or dialog, so that a press made later (the
// dialog opened again, the board's card) never calls this terminal's own step another device's,
// and the kitchen slip of the step that sent an order to the kitchen is printed once, whichever
// press got there.
namespace OwnSteps {

enum class Outcome { Unknown, Landed };

std::optional<Outcome> outcome(std::int64_t orderId, OrderStatus status);
void noteUnknown(std::int64_t orderId, OrderStatus status);
void noteLanded(std::int64_t orderId, OrderStatus status);

// The terminal starts: a step an earlier run left unknown may have been seen to by staff since (its
// slip is offered as missed, not printed by itself).
void startRun();
bool unknownFromEarlierRun(std::int64_t orderId, OrderStatus status);

// The kitchen slip of this terminal's step that sent the order to the kitchen was printed (or kept
// as missed, which is the printers' to offer again).
bool slipPrinted(std::int64_t orderId);
void noteSlipPrinted(std::int64_t orderId);

// An accept this terminal began: the status it sends the order to, whether it books the online
// payment, and the cooking time it started from. Kept until the accept is finished, so that the
// dialog opened again finishes it (its payment step, its slip) instead of starting anew.
struct Accept {
    OrderStatus status = OrderStatus::InPreparation;
    bool onlinePayment = false;
    int baseCookingTime = 0;
};
std::optional<Accept> unfinishedAccept(std::int64_t orderId);
void noteAcceptBegun(std::int64_t orderId, Accept accept);
void noteAcceptFinished(std::int64_t orderId);

// A read showed the order ended (after that read was compared): nothing of it is kept any longer.
void orderEnded(std::int64_t orderId);

// Forgets everything (another backend: tests start a fresh one each).
void forget();

} // namespace OwnSteps
