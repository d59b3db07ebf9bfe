#pragma once

#include "constants/socket_events.h"
#include "models/core/record.h"

// The payload of a hub event: what happened ("Type"), to which object ("Id")
// and on which device ("UniqueId").
struct SocketEventDto {
    std::string type;
    std::int64_t id = 0;
    bool status = false;
    std::optional<std::string> uniqueId;

    // The event kind: `type` upper-cased names a SocketEvents value
    // ("order_created" → ORDER_CREATED). Throws std::invalid_argument otherwise.
    SocketEvents event() const;
    // A missing uniqueId differs from every device id.
    bool isFromDevice(const std::string& deviceId) const { return uniqueId && *uniqueId == deviceId; }

    QV_RECORD(SocketEventDto)
    static auto fields() {
        using X = SocketEventDto;
        return std::make_tuple(keyed("type", "Type", &X::type, Required), keyed("id", "Id", &X::id),
                               field("status", &X::status), keyed("uniqueId", "UniqueId", &X::uniqueId));
    }
};
