#pragma once

#include "models/order_history/order_history_model.h"

#include <QString>

// What a row of the history table shows of one entry.
namespace OrderHistoryCells {

// "dd/MM/yy\nHH:mm" in the terminal's local time.
QString dateText(const DateTime& created);
// "order id - daily number", as the board shows it; the order's id alone for an entry without details.
QString numberText(const OrderHistoryModel& entry);
// First and last name when a first name exists, else "-".
QString customerText(const OrderHistoryModel& entry);
QString typeIcon(OrderType type);
QString typeTitleKey(OrderType type);
// A delivery completed unpaid that was paid shows as not delivered.
OrderStatus shownStatus(const OrderHistoryModel& entry);
// The platform's name, empty for the terminal's own and the web shop's orders.
QString platformText(const OrderHistoryModel& entry);
QString modeIcon(OrderMode mode);
QString modeTitleKey(OrderMode mode);
// What the order cost, as its money says: the bonus stays in.
Decimal total(const OrderHistoryModel& entry);
QString employeeText(const OrderHistoryModel& entry);

} // namespace OrderHistoryCells
