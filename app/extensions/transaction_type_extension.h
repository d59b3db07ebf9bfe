#pragma once

#include "constants/transaction_type.h"

#include <QString>

#include <vector>

namespace TransactionTypeExtension {
// The translation key of the type's title: PAY_IN to Bonus have their own,
// every later type shares "Other".
QString titleKey(TransactionType type);
// The title in the current language.
QString title(TransactionType type);
} // namespace TransactionTypeExtension

namespace TransactionFilter {
// The types staff can book by hand, in the form's order; a new list each call.
std::vector<TransactionType> operationFilters();
} // namespace TransactionFilter
