/*
 * Passes a store's subscription on to the registered socket store, and unwraps the argument array
 * of a hub event so that its handler gets one JSON object.
 */
#include "store/socket/hub_subscriber.h"

#include "models/core/json_text.h"
#include "providers/service_locator.h"
#include "store/socket/socket_state.h"

QCoro::Task<> subscribeOnSessionHub(QString method, HubEventHandler handler) {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<SocketState>())
        throw std::runtime_error("no hub connection to subscribe to");
    co_await locator.get<SocketState>().safetyCallOnMethod(method, handler);
}

std::optional<Json> hubPayload(const Json& arguments) {
    if (!arguments.is_array() || arguments.empty() || arguments[0].is_null())
        return std::nullopt;
    const Json& first = arguments[0];
    // Text is decoded first, so the object check below judges what the string holds.
    Json payload = first.is_string() ? json_text::parse(first.get<std::string>()) : first;
    if (!payload.is_object())
        throw std::invalid_argument("hub payload is not a JSON object");
    return payload;
}
