#pragma once

#include "integration/orders/sim_order_json.h"
#include "rest/rest_server.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_write_gate.h"

#include <QString>

#include <functional>
#include <memory>

// A second device changing an order on the sim while this terminal presses a write of it: what the
// device's client leaves on the server, and the moment of this terminal's press it lands at.
namespace seconddevice {

enum class Change {
    None,
    StepForward,
    SameStep,
    Cancel,
    Reject,
    CompleteUnpaid,
    Pay,
    DishAdded,
    DishRemoved,
    PlanChanged
};
enum class Moment {
    // Before the gate reads the order.
    BeforeRead,
    // After the gate's read, before the press's first write.
    AfterRead,
    // The press's first write is on its way: the change lands just before it.
    InWrite,
};

inline constexpr Change kChanges[] = {
    Change::None,           Change::StepForward, Change::SameStep,  Change::Cancel,      Change::Reject,
    Change::CompleteUnpaid, Change::Pay,         Change::DishAdded, Change::DishRemoved, Change::PlanChanged};
inline constexpr Moment kMoments[] = {Moment::BeforeRead, Moment::AfterRead, Moment::InWrite};

inline const char* name(Change change) {
    switch (change) {
    case Change::None:
        return "nothing elsewhere";
    case Change::StepForward:
        return "a step forward elsewhere";
    case Change::SameStep:
        return "the same step elsewhere";
    case Change::Cancel:
        return "cancelled elsewhere";
    case Change::Reject:
        return "rejected elsewhere";
    case Change::CompleteUnpaid:
        return "completed unpaid elsewhere";
    case Change::Pay:
        return "paid elsewhere";
    case Change::DishAdded:
        return "a dish added elsewhere";
    case Change::DishRemoved:
        return "a dish removed elsewhere";
    case Change::PlanChanged:
        return "the payment plan changed elsewhere";
    }
    return "";
}

inline const char* name(Moment moment) {
    switch (moment) {
    case Moment::BeforeRead:
        return "before the read";
    case Moment::AfterRead:
        return "between the read and the write";
    case Moment::InWrite:
        return "while the write is on its way";
    }
    return "";
}

// The change moves the order's status or payment status.
inline bool movesStatus(Change change) {
    return change == Change::StepForward || change == Change::SameStep || change == Change::Cancel ||
           change == Change::Reject || change == Change::CompleteUnpaid || change == Change::Pay;
}

// The change ends the order without a sale; what it ended as.
inline const char* endsAs(Change change) {
    switch (change) {
    case Change::Cancel:
        return "Canceled";
    case Change::Reject:
        return "Rejected";
    case Change::CompleteUnpaid:
        return "CompletedUnpaid";
    default:
        return nullptr;
    }
}

inline OrderPostDto record(const Json& order) {
    return recordFromJson<OrderPostDto>(order);
}

// What the order costs, as its lines price it.
inline void total(Json& order) {
    order["totalPrice"] = OrderPricing::linesTotal(record(order)).toDouble();
}

// Applies `change` to the sim's `order`: `forward` is the status one step on from where it is,
// `target` the status the press sets.
inline void apply(const SimState& state, Json& order, Change change, const char* forward,
                  const char* target) {
    switch (change) {
    case Change::None:
        return;
    case Change::StepForward:
        order["orderStatus"] = forward;
        break;
    case Change::SameStep:
        order["orderStatus"] = target;
        break;
    case Change::Cancel:
        order["orderStatus"] = "Canceled";
        break;
    case Change::Reject:
        order["orderStatus"] = "Rejected";
        break;
    case Change::CompleteUnpaid:
        order["orderStatus"] = "CompletedUnpaid";
        break;
    case Change::Pay:
        order["paymentStatus"] = "Paid";
        order["orderPaymentMethods"] =
            Json::array({{{"paymentMethodId", 1},
                          {"amount", OrderMoney::amountDue(record(order)).toDouble()},
                          {"fiscalizationEntityId", 1}}});
        break;
    case Change::DishAdded:
        order["orderProducts"].push_back(simjson::line(state, 3, 1, 0, 9));
        total(order);
        break;
    case Change::DishRemoved:
        order["orderProducts"].erase(order["orderProducts"].begin());
        total(order);
        break;
    case Change::PlanChanged:
        order["orderPaymentMethods"] =
            Json::array({{{"paymentMethodId", 2}, {"amount", 5.0}, {"fiscalizationEntityId", 1}}});
        break;
    }
    order["updated"] = DateTime::now().toIso8601();
}

// Whether a request of the sim is a write of order `id`.
inline bool writesOrder(const SimRequest& request, std::int64_t id) {
    if (request.method == "PATCH")
        return request.path == QStringLiteral("/orders/%1").arg(id);
    return request.method == "PUT" && request.queryInt(QStringLiteral("orderId")) == id;
}

// Runs `act` once at `moment` of this terminal's press of order `id` (BeforeRead: at once).
inline void arm(RestServer& sim, std::int64_t id, Moment moment, std::function<void()> act) {
    sim.beforeHandling = nullptr;
    sim.afterHandling = nullptr;
    if (moment == Moment::BeforeRead) {
        act();
        return;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(act));
    const auto fire = [once] {
        if (*once) {
            auto run = std::move(*once);
            *once = nullptr;
            run();
        }
    };
    if (moment == Moment::AfterRead)
        sim.afterHandling = [id, fire](const SimRequest& r) {
            if (r.method == "GET" && r.path == QStringLiteral("/orders/%1").arg(id))
                fire();
        };
    else
        sim.beforeHandling = [id, fire](const SimRequest& r) {
            if (writesOrder(r, id))
                fire();
        };
}

inline void disarm(RestServer& sim) {
    sim.beforeHandling = nullptr;
    sim.afterHandling = nullptr;
}

// The order's writes this terminal sent.
inline int writesSent(const RequestJournal& journal, std::int64_t id) {
    int n = 0;
    for (const auto& entry : journal.entries()) {
        if (entry.method == "PATCH" && entry.path() == QStringLiteral("/v1/mobile/orders/%1").arg(id))
            ++n;
        if (entry.method == "PUT" && entry.path().startsWith(QStringLiteral("/v1/mobile/orders/Update")))
            for (const auto& [key, value] : entry.queryItems())
                n += key == QStringLiteral("orderId") && value == QString::number(id);
    }
    return n;
}

// The sim's order ended without a sale while money is booked on it.
inline bool moneyOnUnsoldOrder(const Json& order) {
    const std::string status = order["orderStatus"];
    return (status == "Canceled" || status == "Rejected" || status == "CompletedUnpaid") &&
           order["paymentStatus"] == "Paid" && OrderMoney::paidFor(record(order)) > Decimal(0);
}

// The sim's order is booked paid (or holds payments) for other than what it costs.
inline bool paidOtherThanDue(const Json& order) {
    const auto copy = record(order);
    const bool booked = copy.paymentStatus == PaymentStatus::Paid;
    return booked && OrderMoney::paidFor(copy) != OrderMoney::amountDue(copy);
}

} // namespace seconddevice
