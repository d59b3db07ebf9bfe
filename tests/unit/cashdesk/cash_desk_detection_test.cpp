/*
 * Checks how a user's own desk is picked out of a shift's records, and how a desk's transaction
 * list is merged and filtered. The builders fill just the fields the cases vary. The usual user is
 * id 5 of entity 2, so desk(2, 5) is that user's own open desk. The last argument of detectDesk
 * says whether a desk counts as open here; it decides whether a closed record means
 * ClosedElsewhere or Unchanged.
 */
#include "store/cashdesk/cash_desk_detection.h"

#include <gtest/gtest.h>

namespace {

BusinessEntitiesModel entity(std::int64_t id) {
    BusinessEntitiesModel e;
    e.id = id;
    e.isActive = true;
    return e;
}

// The closer and the closed time are set separately, because a closer alone already rules a record
// out: desk(2, 5, 7) has no closed time and is still not found.
SessionBusinessEntitiesModel desk(std::int64_t entityId, std::optional<std::int64_t> opener,
                                  std::optional<std::int64_t> closer = std::nullopt, bool closed = false) {
    SessionBusinessEntitiesModel d;
    d.businessEntityId = entityId;
    d.businessEntity = entity(entityId);
    d.openingUserId = opener;
    d.closingUserId = closer;
    if (closed)
        d.closed = DateTime::tryParse("2026-12-14T10:00:00Z");
    return d;
}

SessionModel shift(std::vector<SessionBusinessEntitiesModel> desks) {
    SessionModel s;
    s.id = 10;
    s.sessionBusinessEntities = ImmList<SessionBusinessEntitiesModel>(std::move(desks));
    return s;
}

UserModel user(std::int64_t id, std::optional<std::int64_t> entityId) {
    UserModel u;
    u.id = id;
    if (entityId)
        u.businessEntity = entity(*entityId);
    return u;
}

using Kind = DeskDetection::Kind;

TEST(DeskDetection, FindsOnlyTheDeskThisUserOpenedForTheEntityAndNobodyClosed) {
    struct Case {
        const char* name;
        std::vector<SessionBusinessEntitiesModel> desks;
        bool opened;
        Kind kind;
        // Position in desks of the expected record; read for Kind::Found alone.
        std::size_t foundIndex = 0;
    };
    // A match needs the entity, the opener and no closer. In the last case an open own record
    // outranks the closed one before it, so a reopened desk is not reported as closed.
    const std::vector<Case> cases{
        {"own desk", {desk(2, 5)}, false, Kind::Found},
        {"after another entity's desk", {desk(3, 5), desk(2, 5)}, false, Kind::Found, 1},
        {"opened by another user of the entity", {desk(2, 6)}, false, Kind::Unchanged},
        {"own desk closed by someone", {desk(2, 5, 7)}, false, Kind::Unchanged},
        {"another user's desk, open here, nothing closed", {desk(2, 6)}, true, Kind::Unchanged},
        {"own desk closed while open here", {desk(2, 5, 5, true)}, true, Kind::ClosedElsewhere},
        {"no desk, closed one, not open here", {desk(3, 6, 6, true)}, false, Kind::Unchanged},
        {"second own record open after a closed one",
         {desk(2, 5, 5, true), desk(2, 5)},
         true,
         Kind::Found,
         1},
    };
    for (const auto& c : cases) {
        const auto r = detectDesk(shift(c.desks), user(5, 2), c.opened);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        if (c.kind == Kind::Found) {
            ASSERT_TRUE(r.desk) << c.name;
            EXPECT_EQ(*r.desk, c.desks[c.foundIndex]) << c.name;
        }
    }
}

TEST(DeskDetection, NoShiftAndTheClosedPayload) {
    EXPECT_EQ(detectDesk(std::nullopt, user(5, 2), true).kind, Kind::NoShift);
    // Without a user or its entity nothing matches.
    EXPECT_EQ(detectDesk(shift({desk(2, 5)}), std::nullopt, false).kind, Kind::Unchanged);
    EXPECT_EQ(detectDesk(shift({desk(2, 5)}), user(5, std::nullopt), false).kind, Kind::Unchanged);

    // The closed record is entity 3's, not the user's. With a desk open here and no match, it
    // still gives ClosedElsewhere, and the payload names entity 3.
    const auto closed = detectDesk(shift({desk(2, 6), desk(3, 6, 6, true)}), user(5, 2), true);
    ASSERT_EQ(closed.kind, Kind::ClosedElsewhere);
    EXPECT_EQ(closed.closedId, 3);
    ASSERT_TRUE(closed.closedEntity);
    EXPECT_EQ(closed.closedEntity->id, 3);

    // Without an entity id on the record, closedId falls back to the user's entity, 2, and then to
    // 0. The nested entity, still 3, is not consulted.
    auto anonymous = desk(3, 6, 6, true);
    anonymous.businessEntityId.reset();
    EXPECT_EQ(detectDesk(shift({anonymous}), user(5, 2), true).closedId, 2);
    EXPECT_EQ(detectDesk(shift({anonymous}), user(5, std::nullopt), true).closedId, 0);
}

TransactionModel t(std::optional<std::int64_t> id, double amount,
                   std::optional<std::int64_t> session = std::nullopt,
                   std::optional<std::int64_t> entity = std::nullopt) {
    TransactionModel m;
    m.id = id;
    m.amount = amount;
    m.sessionId = session;
    m.businessEntityId = entity;
    return m;
}

TEST(DeskTransactions, MergeReplacesByIdAndAppendsTheRest) {
    const std::vector<TransactionModel> current{t(1, 10), t(2, 20), t(3, 30)};
    // A replaced transaction loses its place and moves to the end: 1, 2, 3 merged with 2, 4 gives
    // 1, 3, 2, 4.
    const auto merged = mergeTransactionsById(current, {t(2, 21), t(4, 40)});
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].id, 1);
    EXPECT_EQ(merged[1].id, 3);
    EXPECT_EQ(merged[2].amount, 21);
    EXPECT_EQ(merged[3].id, 4);
    EXPECT_EQ(mergeTransactionsById(merged, {t(4, 40)}).size(), 4u);
}

TEST(DeskTransactions, AHubTransactionBelongsUnlessItNamesAnotherSessionOrEntity) {
    EXPECT_TRUE(belongsToDesk(t(1, 1, 10, 2), 10, 2));
    EXPECT_TRUE(belongsToDesk(t(1, 1), 10, 2));
    EXPECT_TRUE(belongsToDesk(t(1, 1, 10), 10, 2));
    EXPECT_FALSE(belongsToDesk(t(1, 1, 11, 2), 10, 2));
    EXPECT_FALSE(belongsToDesk(t(1, 1, 10, 3), 10, 2));
    EXPECT_FALSE(belongsToDesk(t(1, 1, 10, 2), std::nullopt, std::nullopt));
}

} // namespace
