/*
 * Decides, without requests or stored state, what a loaded shift means for the user's desk and
 * which transactions belong in its list. detectDesk looks for the user's own open desk first and
 * considers a closed one only when that search fails. The transaction helpers merge by id and
 * filter by session and business entity.
 */
#include "store/cashdesk/cash_desk_detection.h"

#include <algorithm>

DeskDetection detectDesk(const std::optional<SessionModel>& session, const std::optional<UserModel>& user,
                         bool isCashDeskOpened) {
    DeskDetection result;
    if (!session) {
        result.kind = DeskDetection::Kind::NoShift;
        return result;
    }
    // Plain values: GCC 12 warns falsely about comparing optionals here.
    const bool hasEntity = user && user->businessEntity && user->businessEntity->id;
    const std::int64_t entityId = hasEntity ? *user->businessEntity->id : 0;
    const bool hasUser = user && user->id;
    const std::int64_t userId = hasUser ? *user->id : 0;
    if (hasEntity && hasUser) {
        for (const auto& desk : session->sessionBusinessEntities) {
            // A missing id is replaced by a value one above the wanted one, so it cannot match:
            // for entity 7, a desk without an entity id reads as 8.
            if (desk.businessEntityId.value_or(entityId + 1) == entityId &&
                desk.openingUserId.value_or(userId + 1) == userId && !desk.closingUserId) {
                result.kind = DeskDetection::Kind::Found;
                result.desk = desk;
                return result;
            }
        }
    }
    const auto& desks = session->sessionBusinessEntities;
    // Takes the first desk with a closed value, whichever entity or user it belongs to.
    const auto closed =
        std::find_if(desks.begin(), desks.end(), [](const auto& d) { return d.closed.has_value(); });
    if (!isCashDeskOpened || closed == desks.end())
        return result;
    result.kind = DeskDetection::Kind::ClosedElsewhere;
    // A closed desk without an entity id falls back to the user's entity, or to 0 when that is
    // unknown too.
    result.closedId = closed->businessEntityId.value_or(entityId);
    result.closedEntity = closed->businessEntity;
    return result;
}

std::vector<TransactionModel> mergeTransactionsById(const std::vector<TransactionModel>& current,
                                                    const std::vector<TransactionModel>& incoming) {
    std::vector<TransactionModel> merged;
    merged.reserve(current.size() + incoming.size());
    for (const auto& t : current) {
        // Replaced entries move to the end: current 1, 2, 3 with incoming 2, 4 gives 1, 3, 2, 4.
        // Duplicates within the incoming list are kept.
        const bool replaced = std::any_of(incoming.begin(), incoming.end(),
                                          [&](const TransactionModel& n) { return n.id == t.id; });
        if (!replaced)
            merged.push_back(t);
    }
    merged.insert(merged.end(), incoming.begin(), incoming.end());
    return merged;
}

bool belongsToDesk(const TransactionModel& t, std::optional<std::int64_t> sessionId,
                   std::optional<std::int64_t> businessEntityId) {
    // A desk without a session id rejects a transaction that names one, since an empty optional
    // never equals a filled one; the same holds for the entity below.
    if (t.sessionId && t.sessionId != sessionId)
        return false;
    if (t.businessEntityId && t.businessEntityId != businessEntityId)
        return false;
    return true;
}
