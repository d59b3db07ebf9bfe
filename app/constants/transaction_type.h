#pragma once

#include "constants/enum_meta.h"

// Index order is fixed: titles are chosen by index.
QV_ENUM(TransactionType, PAY_IN, Sales, PAY_OUT, SafeDrop, Bonus, Other, Refunded)
