/*
 * Builds the JSON bodies for opening a desk, starting a shift and closing. Each builder first
 * checks the nested records it needs and throws SessionBodyError if one is absent, then assembles
 * the body from shared helpers.
 */
#include "models/cashdesk/session_business_entities_model.h"

namespace {
// Keeps unset apart from zero: a balance of 0 is written as 0, an unset one as null.
template <class T> Json orNull(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

// The result refers into the desk, which must outlive it. Passing this check is what lets branchOf
// dereference the branch id.
const BusinessEntitiesModel& requireEntity(const SessionBusinessEntitiesModel& desk) {
    if (!desk.businessEntity)
        throw SessionBodyError("the cash desk has no business entity");
    if (!desk.businessEntity->branchId)
        throw SessionBodyError("the business entity of the cash desk has no branch id");
    return *desk.businessEntity;
}

// Only the session's presence is checked; its id may still be unset and then becomes null in the
// body.
const SessionModel& requireSession(const SessionBusinessEntitiesModel& desk) {
    if (!desk.session)
        throw SessionBodyError("the cash desk has no session");
    return *desk.session;
}

Json branchOf(const BusinessEntitiesModel& entity) {
    return Json{{"id", *entity.branchId}};
}

Json openingEntity(const SessionBusinessEntitiesModel& desk, const BusinessEntitiesModel& entity) {
    Json body = Json::object();
    body["businessEntity"] = Json{{"id", orNull(entity.id)}, {"name", orNull(entity.name)}};
    body["BalanceAtOpening"] = orNull(desk.balanceAtOpening);
    return body;
}
} // namespace

Json SessionBusinessEntitiesModel::toJsonPost() const {
    const auto& entity = requireEntity(*this);
    Json body = Json::object();
    body["Branch"] = branchOf(entity);
    body["SessionBusinessEntity"] = openingEntity(*this, entity);
    return body;
}

Json SessionBusinessEntitiesModel::toJsonPostShift() const {
    const auto& entity = requireEntity(*this);
    const auto& current = requireSession(*this);
    Json body = Json::object();
    body["id"] = orNull(current.id);
    body["Branch"] = branchOf(entity);
    body["SessionBusinessEntity"] = openingEntity(*this, entity);
    return body;
}

Json SessionBusinessEntitiesModel::toJsonClose() const {
    const auto& entity = requireEntity(*this);
    const auto& current = requireSession(*this);
    Json closing = Json::object();
    // Closing writes the entity's full record, whereas the opening bodies carry just its id and
    // name.
    closing["businessEntity"] = recordToJson(entity);
    closing["BalanceAtClosing"] = orNull(balanceAtClosing);
    Json body = Json::object();
    body["id"] = orNull(current.id);
    body["Branch"] = branchOf(entity);
    body["SessionBusinessEntity"] = std::move(closing);
    return body;
}
