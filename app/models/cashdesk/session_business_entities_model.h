#pragma once

#include "models/branch/business_entities_model.h"
#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

struct SessionModel;

// A request body could not be built: the desk lacks its business entity, the
// entity's branch, or the session. Raised before any request goes out.
class SessionBodyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One business entity's cash desk within a session; also builds the bodies
// that open a desk, start a new shift and close a desk or the shift.
struct SessionBusinessEntitiesModel {
    std::optional<std::int64_t> businessEntityId;
    Boxed<SessionModel> session;
    std::optional<BusinessEntitiesModel> businessEntity;
    std::optional<double> balanceAtOpening;
    std::optional<double> balanceAtClosing;
    std::optional<DateTime> fiscalized;
    std::optional<std::int64_t> openingUserId;
    std::optional<std::int64_t> closingUserId;
    std::optional<DateTime> opened;
    std::optional<DateTime> closed;

    // The bodies keep the backend's capitalised keys and key order; a null value
    // stays in the body (the HTTP layer drops empty members before sending).
    Json toJsonPost() const;
    Json toJsonPostShift() const;
    Json toJsonClose() const;

    QV_RECORD(SessionBusinessEntitiesModel)
    static auto fields() {
        using X = SessionBusinessEntitiesModel;
        return std::make_tuple(
            field("businessEntityId", &X::businessEntityId), field("session", &X::session),
            field("businessEntity", &X::businessEntity), field("balanceAtOpening", &X::balanceAtOpening),
            field("balanceAtClosing", &X::balanceAtClosing), field("fiscalized", &X::fiscalized),
            field("openingUserId", &X::openingUserId), field("closingUserId", &X::closingUserId),
            field("opened", &X::opened), field("closed", &X::closed));
    }
};

#include "models/cashdesk/session_model.h"
