#pragma once

#include "models/cashdesk/session_model.h"
#include "models/cashdesk/transaction_model.h"
#include "models/user/user_model.h"

#include <cstdint>
#include <optional>
#include <vector>

// What a loaded shift says about this user's cash desk.
struct DeskDetection {
    enum class Kind {
        NoShift,        // no open shift: forget the desk, keep the open flag
        Found,          // this user's open desk: `desk`
        Unchanged,      // neither found nor a reason to close: keep everything
        ClosedElsewhere // the desk was open here and a desk of the shift is closed
    };
    Kind kind = Kind::Unchanged;
    std::optional<SessionBusinessEntitiesModel> desk;
    // For ClosedElsewhere: the payload id and the entity the closed path compares.
    std::int64_t closedId = 0;
    std::optional<BusinessEntitiesModel> closedEntity;
};

// This user's desk is the first one of the user's business entity that this
// user opened and nobody closed.
DeskDetection detectDesk(const std::optional<SessionModel>& session, const std::optional<UserModel>& user,
                         bool isCashDeskOpened);

// Removes every transaction that has the id of an incoming one, then appends
// the incoming ones in their order.
std::vector<TransactionModel> mergeTransactionsById(const std::vector<TransactionModel>& current,
                                                    const std::vector<TransactionModel>& incoming);

// A transaction announced by the hub belongs to this desk unless it names a
// session or business entity that differs from the desk's. One that names
// neither is kept: the next refresh corrects it.
bool belongsToDesk(const TransactionModel& t, std::optional<std::int64_t> sessionId,
                   std::optional<std::int64_t> businessEntityId);
