#pragma once

#include "models/order/order_post_dto.h"
#include "store/order_store/line_marks.h"

#include <vector>

// Three-way merge of a server copy of the order on screen: the last saved
// copy is the base. What this screen did not touch since then follows the
// server; what it changed keeps its value, also where the server changed it
// too (a conflict, which the screen reports).
namespace OrderMerge {

struct MergedLines {
    std::vector<OrderProductModel> lines;
    bool conflict = false;
};

// The lines on screen (`local`) merged with the server's (`received`) over
// `base`. Lines new on the server are added after the screen's, except those
// the screen's own update in flight added (`ours`).
MergedLines mergeLines(const std::vector<OrderProductModel>& base,
                       const std::vector<OrderProductModel>& local,
                       const std::vector<OrderProductModel>& received, const LineMarks::SameKey& sameKey,
                       const std::vector<OrderProductModel>& ours);

struct MergedOrder {
    OrderPostDto order;
    bool conflict = false;
};

// The server's copy with every field typed or chosen on this screen since
// `base` (note, client name, cooking time, customer, table, discount, delivery details,
// deadline) taken from `local`.
MergedOrder mergeFields(const OrderPostDto& base, const OrderPostDto& local, const OrderPostDto& received);

} // namespace OrderMerge
