#pragma once

#include "models/order/order_post_dto.h"

#include <QString>

#include <optional>

// What a coming change of an order's lines clears: entered payments, a
// discount or both. Every control of the order screens that would clear them
// shows this warning first.
namespace ResetWarning {
// The translated warning for `order` as it stands, lines joined by a line
// break; none when the change clears nothing.
std::optional<QString> text(const OrderPostDto& order);
// The warning key before a customer is attached or detached: the change drops a payment not taken
// yet and keeps money taken, so only the former is said; empty when there is none.
QString customerChangeKey(const OrderPostDto& order);
} // namespace ResetWarning
