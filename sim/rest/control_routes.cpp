#include "rest/order_seed.h"
#include "rest/sim_http.h"
#include "rest/sim_state.h"

// The demo's controls, outside the backend's paths and without sign-in.
void addControlRoutes(SimRouter& router) {
    // A New order arriving live from the web shop, Wolt or Bolt: {"id": …}.
    router.add(
        "POST", "/online-orders", {"platform", "kind"},
        [](SimState& s, const SimRequest& r) {
            const auto platform = r.queryValue("platform").value_or(QString()).toStdString();
            const auto kind = r.queryValue("kind").value_or(QString()).toStdString();
            const auto id = announceOnlineOrder(s, platform, kind);
            if (!id)
                return SimReply::message(400, "unknown platform or kind");
            return SimReply::json({{"id", *id}});
        },
        SimBase::Control, false);
    // The payment provider confirms an online payment: {"id": …}.
    router.add(
        "POST", "/online-orders/payment-confirmed", {"id"},
        [](SimState& s, const SimRequest& r) {
            bool ok = false;
            const auto id = r.queryValue("id").value_or(QString()).toLongLong(&ok);
            if (!ok || !confirmOnlinePayment(s, id))
                return SimReply::message(404, "not_found");
            return SimReply::json({{"id", id}});
        },
        SimBase::Control, false);
}
