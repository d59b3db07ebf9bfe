#pragma once

#include "models/core/value_traits.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

using HubEventHandler = std::function<void(const Json& arguments)>;
// Subscribes a handler to a hub method (the event's lower-case name).
using HubSubscriber = std::function<QCoro::Task<>(QString method, HubEventHandler handler)>;

// The hub of the session: the locator's socket store at the time of
// subscribing. Fails when no socket store is registered.
QCoro::Task<> subscribeOnSessionHub(QString method, HubEventHandler handler);

// The payload of a hub event: its first argument, a JSON text holding an
// object (an object is taken as it is); none for no or a null argument.
// Throws when the payload is no JSON object: a JsonReadError when its text is
// not JSON or nested too deep.
std::optional<Json> hubPayload(const Json& arguments);
