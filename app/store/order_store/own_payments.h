#pragma once

#include "models/order/order_post_dto.h"
#include "store/order_store/given_back.h"

#include <QString>

#include <cstdint>
#include <optional>

// The money this terminal booked on each order, per way (online, card, cash), and when the answer
// that showed it held came, saved so that a restart keeps it. A copy read after that answer that
// holds less by a way than this terminal booked means another device wrote over the payment: the
// customer may have paid twice, and staff are told once, with the way to give it back.
namespace OwnPayments {

// This terminal's write of payment lines landed as sent. `before` is what the order held by way
// before it, `sent` what the write sent; `booksMoney` when the write takes money (a Pay, the
// courier's rest of a paid delivery) rather than writes a plan. What the write no longer sends is
// no longer this terminal's to watch: its own later writes replace the memory.
void noteWrite(std::int64_t orderId, const GivenBack::Parts& before, const GivenBack::Parts& sent,
               bool booksMoney);
// A copy of the order whose read was sent at `readSentAtMs` (ms since the epoch): the words when it
// holds less by a way than this terminal booked, said once; none otherwise, and none for a copy
// read before the answer. A copy that shows the order ended ends the record, once compared.
std::optional<QString> compare(const OrderPostDto& copy, std::int64_t readSentAtMs);
// Forgets everything (another backend: tests start a fresh one each).
void forget();

} // namespace OwnPayments
