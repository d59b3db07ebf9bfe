#pragma once

#include <QString>

#include <cstdint>

// Lasting messages about one order's press (a refusal, a press the server did not answer) end when
// their trouble is over: a later press of that order goes through, or the order ends. Such a
// message is keyed by the order it names, so one stands per order, and anyone who learns that the
// trouble is over settles it with the same key.
namespace OrderMessages {

// The key of a message about a press of the order named `orderName` (as every screen names it).
QString pressKey(const QString& orderName);

// The key of a lasting message worded as `text`, when its words are a press's trouble naming its
// order; empty for any other message (money booked, a slip not printed), which keeps its own.
QString keyOf(const QString& text);

// A press of the order went through / the order ended: its press messages go.
void pressWentThrough(const QString& orderName);

// The key of the message of an accept left unfinished: it stands until the accept is finished or the
// order ends.
QString acceptKey(std::int64_t orderId);
// A read showed the order ended: the message of its unfinished accept goes.
void orderEnded(std::int64_t orderId);

} // namespace OrderMessages
