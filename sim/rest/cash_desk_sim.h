#pragma once

#include "rest/sim_http.h"
#include "rest/sim_state.h"

#include <cstdint>
#include <optional>

// The sim's shifts, cash desks and cash transactions, kept consistent with
// each other: the REST routes answer through these, and tests call them
// directly to act as another terminal or the back office. Every change
// announces its hub event.
namespace cashdesk_sim {

// The branch's open shift; nullptr when there is none.
Json* openShift(SimState& s, std::int64_t branchId);
// The desk of a business entity in a shift that nobody closed; nullptr when there is none.
Json* openDesk(Json& shift, std::int64_t businessEntityId);

// Opens the entity's desk with the counted amount: in the open shift, or in a
// new shift when none is open. An entity whose desk in the open shift was
// closed gets "start_new_shift" (one desk per entity and shift). Refusals
// answer {"message", "name"}.
SimReply openDeskFor(SimState& s, std::int64_t userId, std::int64_t businessEntityId, double balance);
// Closes the open shift `shiftId` and opens a new one holding the entity's desk.
SimReply startNewShift(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                       double balance);
// Closes the entity's desk; a refusal's body is a bare code.
SimReply closeDesk(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                   std::optional<double> balance);
// Closes the entity's desk and the shift; refused with {"item1", "item2"}
// while desks of other entities are still open.
SimReply closeShift(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                    std::optional<double> balance);
// Stores a transaction; it must name an open shift, and the entity's desk must
// be open in it when it names one.
SimReply createTransaction(SimState& s, std::int64_t userId, Json transaction);
// A refund of an order's payment booked by the back office: a Refunded
// transaction on the order, then ORDER_REFUNDED.
Json refundOrder(SimState& s, std::int64_t orderId, std::int64_t sessionId, std::int64_t businessEntityId,
                 double amount);
// The final report of one desk, drawn from the shift and its transactions;
// none when the shift or the desk is unknown.
std::optional<Json> finalReport(SimState& s, std::int64_t shiftId, std::int64_t businessEntityId);

} // namespace cashdesk_sim
