#pragma once

#include "models/core/value_traits.h"

#include <QString>

#include <cstdint>

class SimState;

// The sim's order history follows its orders: every status an order takes is
// a step, and at a final status (Completed, CompletedUnpaid, Rejected,
// Canceled) its entry is written, or rewritten under the same id, and
// announced as "order_history_updated" with {"historyId": id}.
void recordOrderStatus(SimState& state, const Json& order);
// A payment status that changes after the order was finished updates its entry.
void refreshHistoryEntry(SimState& state, const Json& order);

// The entry of an order, with every part, as the backend answers it by id.
Json historyEntryOf(const SimState& state, const Json& order, std::int64_t historyId, const Json& steps);
// The entry as the list answers it: the one-to-one parts, and the one-to-many parts only when the
// request's "fields" names them (as "orderHistoryProducts.Options" names the lines).
Json listedHistoryEntry(Json entry, const QString& fields);
bool isFinalStatus(const std::string& status);
