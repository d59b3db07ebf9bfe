#pragma once

#include "constants/transaction_type.h"
#include "models/branch/branch_model.h"
#include "utils/date_time.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// How the cash-desk screens show their figures: times, money, labels and colours.
namespace CashDeskDisplay {
// "dd/MM/yyyy   HH:mm" (three blanks) in local time: the shift page's opening times.
QString shiftTime(const DateTime& time);
// "dd/MM/yy    HH:mm" (four blanks) in local time: the operations list.
QString listTime(const DateTime& time);
// Money with two decimals and the branch's currency, from a double's shortest text.
QString money(double amount);
// The label key of a payment method's row, by its exact name.
QString paymentMethodLabelKey(const std::string& name);
// Red for money going out of the desk (pay-outs, safe drops), green for every other type.
QColor amountColor(std::optional<TransactionType> type);
// Finance figures are hidden only when the branch's account says so.
bool isFinanceBlurred(const std::optional<BranchModel>& branch);
// The translation of a key with "{}" filled by the positional arguments in order and
// "{name}" by the named ones. A text that is no key comes back unchanged.
QString translate(const QString& key, const QStringList& positional = {}, const QVariantMap& named = {});
} // namespace CashDeskDisplay
