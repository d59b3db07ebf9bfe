#pragma once

#include "store/cashdesk/cash_desk_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

// The open-cash-desk card's action: the opening flow with its outcome shown as a toast
// (a warning on failure, "well done" on success).
QCoro::Task<> openCashDeskWithToasts(QPointer<CashDeskState> cashDesk);
