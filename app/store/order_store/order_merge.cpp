#include "store/order_store/order_merge.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace OrderMerge {

namespace {

// What an edit changes of a line; marks, positions and the product record are not edits.
bool sameContent(const OrderProductModel& a, const OrderProductModel& b) {
    return a.quantity == b.quantity && a.manualPrice == b.manualPrice &&
           a.woltDiscountedPrice == b.woltDiscountedPrice && a.options == b.options;
}

// `line` where the screen keeps it, with the server's content.
OrderProductModel withContentOf(OrderProductModel line, const OrderProductModel& server) {
    line.quantity = server.quantity;
    line.manualPrice = server.manualPrice;
    line.woltDiscountedPrice = server.woltDiscountedPrice;
    line.options = server.options;
    line.product = server.product;
    return line;
}

std::vector<OrderProductModel> withoutDeleted(const std::vector<OrderProductModel>& lines) {
    std::vector<OrderProductModel> out;
    for (const auto& line : lines)
        if (!line.isDeleted)
            out.push_back(line);
    return out;
}

// For each base line, its partner among `other`.
std::vector<std::optional<std::size_t>> partners(const std::vector<OrderProductModel>& base,
                                                 const std::vector<OrderProductModel>& other,
                                                 const LineMarks::SameKey& sameKey) {
    std::vector<std::optional<std::size_t>> out(base.size());
    for (const auto& pair : LineMarks::pairLines(base, other, sameKey))
        if (pair.saved)
            out[*pair.saved] = pair.current;
    return out;
}

// One field of the order: `key` tells whether two orders hold the same value,
// `take` copies it. A field this screen left as in `base` stays the server's.
template <typename Key, typename Take>
void mergeField(const OrderPostDto& base, const OrderPostDto& local, MergedOrder& out, Key key, Take take) {
    if (key(local) == key(base))
        return;
    if (key(out.order) != key(base) && key(out.order) != key(local))
        out.conflict = true;
    take(out.order, local);
}

// The delivery form's courier, zone and address texts are three fields: a courier chosen on
// another terminal stays when this screen only typed the entrance. Details added or dropped
// on one side go as a whole.
void mergeDeliveryDetails(const OrderPostDto& base, const OrderPostDto& local, MergedOrder& out) {
    if (!base.deliveryDetails || !local.deliveryDetails || !out.order.deliveryDetails) {
        mergeField(
            base, local, out, [](const OrderPostDto& o) { return o.deliveryDetails; },
            [](OrderPostDto& to, const OrderPostDto& from) { to.deliveryDetails = from.deliveryDetails; });
        return;
    }
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.deliveryDetails->courierId; },
        [](OrderPostDto& to, const OrderPostDto& from) {
            to.deliveryDetails->courierId = from.deliveryDetails->courierId;
        });
    mergeField(
        base, local, out,
        [](const OrderPostDto& o) {
            const auto& d = *o.deliveryDetails;
            return std::make_tuple(d.deliveryZoneId, d.deliveryFee, d.deliveryZone);
        },
        [](OrderPostDto& to, const OrderPostDto& from) {
            const auto& d = *from.deliveryDetails;
            to.deliveryDetails->deliveryZoneId = d.deliveryZoneId;
            to.deliveryDetails->deliveryFee = d.deliveryFee;
            to.deliveryDetails->deliveryZone = d.deliveryZone;
        });
    mergeField(
        base, local, out,
        [](const OrderPostDto& o) {
            const auto& d = *o.deliveryDetails;
            return std::make_tuple(d.deliveryAddress, d.addressDetails, d.note);
        },
        [](OrderPostDto& to, const OrderPostDto& from) {
            const auto& d = *from.deliveryDetails;
            to.deliveryDetails->deliveryAddress = d.deliveryAddress;
            to.deliveryDetails->addressDetails = d.addressDetails;
            to.deliveryDetails->note = d.note;
        });
}

} // namespace

MergedLines mergeLines(const std::vector<OrderProductModel>& base,
                       const std::vector<OrderProductModel>& local,
                       const std::vector<OrderProductModel>& received, const LineMarks::SameKey& sameKey,
                       const std::vector<OrderProductModel>& ours) {
    const auto mine = withoutDeleted(local);
    const auto server = withoutDeleted(received);
    const auto toLocal = partners(base, mine, sameKey);
    const auto toServer = partners(base, server, sameKey);
    MergedLines out;
    // Each line on screen, as it stays; lines new on the screen stay as they are.
    std::vector<std::optional<OrderProductModel>> kept(mine.begin(), mine.end());
    for (std::size_t b = 0; b < base.size(); ++b) {
        const auto l = toLocal[b];
        const auto s = toServer[b];
        const bool changedHere = !l || !sameContent(base[b], mine[*l]);
        const bool changedThere = !s || !sameContent(base[b], server[*s]);
        if (!changedHere) {
            kept[*l] = s ? std::optional(withContentOf(mine[*l], server[*s])) : std::nullopt;
            continue;
        }
        const bool sameResult = l && s ? sameContent(mine[*l], server[*s]) : !l && !s;
        if (changedThere && !sameResult)
            out.conflict = true;
    }
    for (auto& line : kept)
        if (line)
            out.lines.push_back(std::move(*line));
    // Lines another device added; those of this screen's own update are already here.
    std::vector<OrderProductModel> added;
    for (const auto& pair : LineMarks::pairLines(base, server, sameKey))
        if (!pair.saved && pair.current)
            added.push_back(server[*pair.current]);
    for (const auto& pair : LineMarks::pairLines(ours, added, sameKey))
        if (!pair.saved && pair.current)
            out.lines.push_back(added[*pair.current]);
    return out;
}

MergedOrder mergeFields(const OrderPostDto& base, const OrderPostDto& local, const OrderPostDto& received) {
    MergedOrder out{received, false};
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.note.value_or(""); },
        [](OrderPostDto& to, const OrderPostDto& from) { to.note = from.note; });
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.clientName.value_or(""); },
        [](OrderPostDto& to, const OrderPostDto& from) { to.clientName = from.clientName; });
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.cookingTime; },
        [](OrderPostDto& to, const OrderPostDto& from) { to.cookingTime = from.cookingTime; });
    // No customer is told as none or as -1.
    mergeField(
        base, local, out,
        [](const OrderPostDto& o) { return o.customerId.value_or(OrderPostDto::kNoCustomerId); },
        [](OrderPostDto& to, const OrderPostDto& from) {
            to.customerId = from.customerId;
            to.customer = from.customer;
        });
    // A table makes a counter order a dine-in one: the type goes with it.
    mergeField(
        base, local, out,
        [](const OrderPostDto& o) {
            return o.table ? std::optional(std::make_pair(o.table->tableId, o.table->busyGuestNumber))
                           : std::nullopt;
        },
        [](OrderPostDto& to, const OrderPostDto& from) {
            to.table = from.table;
            to.type = from.type;
        });
    // A discount typed on the pay tab, and the delivery form, are this screen's until sent.
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.discount; },
        [](OrderPostDto& to, const OrderPostDto& from) { to.discount = from.discount; });
    mergeDeliveryDetails(base, local, out);
    mergeField(
        base, local, out, [](const OrderPostDto& o) { return o.deadline; },
        [](OrderPostDto& to, const OrderPostDto& from) { to.deadline = from.deadline; });
    return out;
}

} // namespace OrderMerge
