#pragma once

#include "models/order/order_product_model.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Marking an order's lines new, edited or deleted against the saved lines.
namespace LineMarks {

using SameKey = std::function<bool(const OrderProductModel&, const OrderProductModel&)>;
// The key of the flat list: the product.
bool sameProduct(const OrderProductModel& a, const OrderProductModel& b);
// The key of lines in courses: the product within its course.
bool sameProductInCourse(const OrderProductModel& a, const OrderProductModel& b);

// One saved line, one current line, or a pair of both.
struct LinePair {
    std::optional<std::size_t> saved;
    std::optional<std::size_t> current;
};
// Pairs the lines one to one by key: first the pairs whose options are equal,
// then the rest in order. Saved lines (paired or not) come first in saved
// order, then the unpaired current lines in current order.
std::vector<LinePair> pairLines(const std::vector<OrderProductModel>& saved,
                                const std::vector<OrderProductModel>& current, const SameKey& sameKey);

// The mark of one pair; none leaves the line out.
using MarkRule = std::function<std::optional<OrderProductModel>(const OrderProductModel* saved,
                                                                const OrderProductModel* current)>;
std::vector<OrderProductModel> markLines(const std::vector<OrderProductModel>& saved,
                                         const std::vector<OrderProductModel>& current,
                                         const SameKey& sameKey, const MarkRule& rule);

// The same marks in screen order: the current lines as they stand, then the
// saved lines gone from the screen.
std::vector<OrderProductModel> markLinesInScreenOrder(const std::vector<OrderProductModel>& saved,
                                                      const std::vector<OrderProductModel>& current,
                                                      const SameKey& sameKey, const MarkRule& rule);

// The flat list's rule: an equal quantity and hand price is unchanged (or deleted
// when the current line is marked deleted), another quantity or hand price edited, an unpaired saved
// line deleted, an unpaired current line new (dropped when marked deleted).
std::optional<OrderProductModel> markByQuantity(const OrderProductModel* saved,
                                                const OrderProductModel* current);

// Lines merged by `sameKey` (one line per kind, the quantities summed) against the saved
// lines: each saved line, in saved order, keeps what the merged line still has of it (edited
// when less, deleted when nothing); what is left beyond the saved lines is new.
std::vector<OrderProductModel> markMerged(const std::vector<OrderProductModel>& saved,
                                          const std::vector<OrderProductModel>& merged,
                                          const SameKey& sameKey);

// What the server holds once lines were sent: deleted lines gone, marks cleared.
std::vector<OrderProductModel> asSaved(const std::vector<OrderProductModel>& sent);

} // namespace LineMarks
