/*
 * Resolves an event's type by raising a to z by hand, so the result does not depend on the locale.
 */
#include "models/socket/socket_event_dto.h"

#include <algorithm>

SocketEvents SocketEventDto::event() const {
    std::string upper = type;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return enumFromNameOrThrow<SocketEvents>(upper);
}
