#pragma once

#include "utils/decimal.h"

#include <array>
#include <cstdint>
#include <optional>

// What this terminal said to give back, per order and way, saved in the preferences so that a
// reopened screen or a restart says only what is new, and so that money given back stays counted
// when the order costs more again. The latest orders only.
namespace GivenBack {

// The ways money goes back, in the order it is given back: where it was taken online first, the
// drawer last.
enum class Way { Online, Card, Cash };
using Parts = std::array<Decimal, 3>;

std::optional<Parts> said(std::int64_t orderId);
// Keeps, per way, the most said: money given back stays given back when the order costs more again.
void remember(std::int64_t orderId, const Parts& whole);
// All this terminal said to give back for the order; 0 when nothing.
Decimal total(std::int64_t orderId);
// The order ended and its last read was compared: nothing of it is kept any longer.
void orderEnded(std::int64_t orderId);
// Forgets everything (another backend: tests start a fresh one each).
void forget();

} // namespace GivenBack
