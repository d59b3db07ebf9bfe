#pragma once

#include "models/order/order_post_dto.h"
#include "store/orders/orders_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

// The list row's rejection of an order, given its Rejected copy: the copy leaves the board, then
// the update (status New and the business entity), the payment status (Paid when finalized, else
// UnPaid) and the status Rejected are sent one after the other. A refused request ends the flow
// and brings the server's copy of the order back onto the board; the failure is rethrown.
QCoro::Task<> rejectFromList(QPointer<OrdersState> orders, OrderPostDto rejected);
