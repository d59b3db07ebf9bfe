#pragma once

#include "models/order/order_post_dto.h"
#include "models/order_history/order_history_model.h"
#include "widget/totals_line.h"

#include <QString>

#include <vector>

// What the history's details sheet shows of one entry: the status steps,
// the lines and the amounts.
namespace HistoryDetailsRules {

// The entry's steps, with a first New step at its creation time when the
// steps do not start with one.
std::vector<ActionHistoryModel> completedSteps(const OrderHistoryModel& entry);

struct StepView {
    QString marker;
    QString icon;
    QString labelKey;
    QString timeText; // "dd/MM/yyyy HH:mm"
};
std::vector<StepView> timeline(const std::vector<ActionHistoryModel>& steps, OrderType type);

struct OptionView {
    QString text;
    QString amountText;
};
struct LineView {
    std::int64_t quantity = 0;
    QString name;
    QString amountText;
    std::vector<OptionView> options;
};
// The lines not deleted, names in `languageCode` (options in Estonian). With `charged` (a Wolt or
// Bolt order as it was charged; the record keeps menu prices only) the order's lines at the
// platform's prices, as the board and the receipt show them.
std::vector<LineView> lines(const OrderHistoryModel& entry, const std::string& languageCode,
                            const OrderPostDto* charged = nullptr);

// The amount of the first payment line named "Bonus".
std::optional<Decimal> bonus(const OrderHistoryModel& entry);
// The amount to pay: total - discount - bonus + delivery fee.
Decimal amountToPay(const OrderHistoryModel& entry);
// The amount rows (HistoryPaymentDetails), from the upper block to the payments or the reason.
// With `charged`, the subtotal is of that order's lines at the platform's prices.
std::vector<TotalsLine> amountLines(const OrderHistoryModel& entry, const OrderPostDto* charged = nullptr);

} // namespace HistoryDetailsRules
