/*
 * Checks the cash desk records: sessions, the business entities opened and closed with them,
 * transactions, expense categories, fiscalization entities and counted money. Most tests read JSON
 * into a record and compare what is written back, including what happens to missing lists and null
 * values. The session bodies are built by separate methods on the same record, and each of these
 * refuses to run when a part it needs is absent. Amounts of money are checked as exact decimals.
 */
#include "models/cashdesk/fiscalization_model.h"
#include "models/cashdesk/money_model.h"
#include "models/cashdesk/session_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// Has both balances but deliberately no session. Tests that need one add it with copyWith, and the
// refusal test uses the bare desk as its case without a session.
SessionBusinessEntitiesModel openingDesk() {
    return SessionBusinessEntitiesModel{
        .businessEntity = BusinessEntitiesModel{.email = "be@example.test",
                                                .id = 7,
                                                .branchId = 3,
                                                .userId = 12,
                                                .isActive = true,
                                                .name = "Kohvik OÜ",
                                                .branch = BranchModel{.id = 3, .name = "Old Town"}},
        .balanceAtOpening = 150.5,
        .balanceAtClosing = 410.25};
}

// Takes an optional so that a test can have a session that is present but has no id yet, which is
// not the same as having no session.
SessionModel sessionWithId(std::optional<std::int64_t> id) {
    return SessionModel{.id = id};
}

} // namespace

// The reply is a list, and its first session is read. The first comparison pins the written form,
// and the last line shows that nothing the record holds is lost on the way.
TEST(SessionModel, ReadsTheOpenSessionAndWritesItBack) {
    const Json reply = fixture("cashdesk/sessions.json");
    const auto session = recordFromJson<SessionModel>(reply.at(0));

    EXPECT_EQ(session.id, 12);
    EXPECT_EQ(session.openingUser->fullName(), "Kati Tamm");
    ASSERT_EQ(session.transactions.size(), 1u);
    const auto& drop = session.transactions[0];
    EXPECT_EQ(drop.transactionType, TransactionType::SafeDrop);
    EXPECT_EQ(drop.platformType, "Pos"); // null reads as the default
    EXPECT_EQ(drop.expenseCategory->transactionType, TransactionType::PAY_OUT);
    // The creation time is read as local time, not UTC.
    EXPECT_FALSE(drop.created->isUtc());
    ASSERT_EQ(session.sessionBusinessEntities.size(), 1u);
    EXPECT_EQ(session.sessionBusinessEntities[0].businessEntity->name, "Kohvik OÜ");
    EXPECT_FALSE(session.sessionBusinessEntities[0].session.has_value());
    EXPECT_EQ(session.sessionTransactions[0].sessionTransactionType, 2);
    EXPECT_EQ(session.sessionTransactions[0].time, "12:30");

    expectSameJson(recordToJson(session), fixture("cashdesk/session.written.json"));
    EXPECT_EQ(recordFromJson<SessionModel>(recordToJson(session)), session);
}

// Absent and null lists both read as empty, and both are written as arrays. Other missing fields
// are left out of the JSON altogether.
TEST(SessionModel, MissingOrNullListsAreEmptyAndWrittenAsArrays) {
    for (const char* json :
         {R"({"id": 1})", R"({"id": 1, "transactions": null, "sessionBusinessEntities": null,
                                               "sessionTransactions": null})"}) {
        SCOPED_TRACE(json);
        const auto session = recordFromJson<SessionModel>(Json::parse(json));
        expectSameJson(recordToJson(session), Json::parse(R"({"id": 1, "transactions": [],
            "sessionBusinessEntities": [], "sessionTransactions": []})"));
    }
    expectReadFailsAt<SessionModel>(
        Json::parse(R"({"sessionBusinessEntities": [{"balanceAtOpening": "150"}]})"),
        "sessionBusinessEntities[0].balanceAtOpening");
}

// One desk gives three bodies. Opening sends no id, the shift body adds the session's id 12, and
// closing swaps the opening balance for the closing one.
TEST(SessionBusinessEntitiesModel, RequestBodiesKeepKeysAndOrder) {
    const auto desk = copyWith(openingDesk(), set(&SessionBusinessEntitiesModel::session, sessionWithId(12)));

    expectSameJson(desk.toJsonPost(), Json::parse(R"({
        "Branch": {"id": 3},
        "SessionBusinessEntity": {"businessEntity": {"id": 7, "name": "Kohvik OÜ"}, "BalanceAtOpening": 150.5}})"));
    expectSameJson(desk.toJsonPostShift(), Json::parse(R"({
        "id": 12,
        "Branch": {"id": 3},
        "SessionBusinessEntity": {"businessEntity": {"id": 7, "name": "Kohvik OÜ"}, "BalanceAtOpening": 150.5}})"));
    // Unlike the other two, this body carries the complete business entity, so its branch brings
    // along its own defaults, such as empty lists and the currency.
    expectSameJson(desk.toJsonClose(), Json::parse(R"({
        "id": 12,
        "Branch": {"id": 3},
        "SessionBusinessEntity": {
            "businessEntity": {"email": "be@example.test", "id": 7, "branchId": 3, "userId": 12, "isActive": true,
                               "name": "Kohvik OÜ",
                               "branch": {"id": 3, "name": "Old Town", "businessEntities": [], "tables": [],
                                          "subscribedToBolt": false, "subscribedToWolt": false,
                                          "deliveryZones": [], "paymentMethods": [], "boltOrderStatus": false,
                                          "woltOrderStatus": false, "currency": "€"}},
            "BalanceAtClosing": 410.25}})"));

    // Missing values stay as nulls for the HTTP layer to drop.
    const auto bare = SessionBusinessEntitiesModel{.session = sessionWithId(std::nullopt),
                                                   .businessEntity = BusinessEntitiesModel{.branchId = 3}};
    // The session exists but has no id, so the body is built with a null id instead of being
    // refused. The branch id is required and is therefore given.
    expectSameJson(bare.toJsonPostShift(), Json::parse(R"({"id": null, "Branch": {"id": 3},
        "SessionBusinessEntity": {"businessEntity": {"id": null, "name": null}, "BalanceAtOpening": null}})"));
}

// Each desk lacks one part, so a failure points to that part.
TEST(SessionBusinessEntitiesModel, BodiesRefuseAMissingEntityBranchOrSession) {
    const auto noEntity =
        copyWith(openingDesk(), set(&SessionBusinessEntitiesModel::businessEntity, std::nullopt),
                 set(&SessionBusinessEntitiesModel::session, sessionWithId(12)));
    // The entity has an id but neither a branch id nor a branch, so there is nothing to fill
    // "Branch" with.
    const auto noBranchId = copyWith(
        openingDesk(), set(&SessionBusinessEntitiesModel::businessEntity, BusinessEntitiesModel{.id = 7}),
        set(&SessionBusinessEntitiesModel::session, sessionWithId(12)));
    const auto noSession = openingDesk();

    // Both desks have a session, so what is refused here is the missing entity or branch id.
    for (const auto* desk : {&noEntity, &noBranchId}) {
        EXPECT_THROW(desk->toJsonPost(), SessionBodyError);
        EXPECT_THROW(desk->toJsonPostShift(), SessionBodyError);
        EXPECT_THROW(desk->toJsonClose(), SessionBodyError);
    }
    // Opening comes before a session exists, so this body alone does without one.
    EXPECT_NO_THROW(noSession.toJsonPost());
    EXPECT_THROW(noSession.toJsonPostShift(), SessionBodyError);
    EXPECT_THROW(noSession.toJsonClose(), SessionBodyError);
}

// Covers the body of a new pay-out and the names of the transaction types.
TEST(TransactionModel, NewPayOutBodyAndEnumNames) {
    const TransactionModel payOut{.branchId = 3,
                                  .transactionType = TransactionType::PAY_OUT,
                                  .amount = 20,
                                  .paymentMethodId = 1,
                                  .description = "milk",
                                  .expenseCategoryId = 6,
                                  .sessionId = 12,
                                  .businessEntityId = 7};
    // The platform "Pos" is written although the test never sets it, and the unset id is left out.
    expectSameJson(recordToJson(payOut), Json::parse(R"({"branchId": 3, "transactionType": "PAY_OUT",
        "amount": 20.0, "paymentMethodId": 1, "description": "milk", "expenseCategoryId": 6, "sessionId": 12,
        "businessEntityId": 7, "platformType": "Pos"})"));

    // Goes through the whole enumeration, so a newly added type is checked for reading and writing
    // without a change here.
    for (auto type : enumValues<TransactionType>()) {
        const auto read = recordFromJson<TransactionModel>(Json{{"transactionType", enumName(type)}});
        EXPECT_EQ(read.transactionType, type);
        EXPECT_EQ(recordToJson(read)["transactionType"], enumName(type));
    }
    // Caught by hand because both the path and the message are checked. FAIL() covers the case
    // where "PayIn" is accepted without an exception.
    try {
        recordFromJson<TransactionModel>(Json::parse(R"({"transactionType": "PayIn"})"));
        FAIL();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "transactionType");
        EXPECT_NE(std::string(e.what()).find("PAY_IN"), std::string::npos) << e.what(); // lists the names
    }

    // A null parent marks a category at the top level. It reads as absent and is not written back.
    const auto topLevel =
        recordFromJson<ExpenseModel>(Json::parse(R"({"id": 2, "name": "Out", "parentId": null})"));
    EXPECT_EQ(topLevel.parentId, std::nullopt);
    expectSameJson(recordToJson(topLevel), Json::parse(R"({"id": 2, "name": "Out"})"));
}

// The licence key may be missing, but the id and name may not. A key that was read is written to
// JSON unchanged, yet must not appear in the text form.
TEST(FiscalizationModel, RequiredKeysAndTheLicenceKeyKeptOutOfLogs) {
    const auto entity = recordFromJson<FiscalizationModel>(
        Json::parse(R"({"id": 1, "name": "Main", "licenseKey": "LK-SECRET"})"));
    EXPECT_EQ(recordToJson(entity)["licenseKey"], "LK-SECRET"); // carried back unchanged
    EXPECT_EQ(toText(entity).find("LK-SECRET"), std::string::npos);
    expectSameJson(
        recordToJson(recordFromJson<FiscalizationModel>(Json::parse(R"({"id": 1, "name": "Main"})"))),
        Json::parse(R"({"id": 1, "name": "Main"})"));
    expectReadFailsAt<FiscalizationModel>(Json::parse(R"({"id": 1})"), "name");
    expectReadFailsAt<FiscalizationModel>(Json::parse(R"({"name": "Main"})"), "id");
}

// Seven coins of 0.05 must make exactly 0.35. A binary double cannot hold 0.05, so this would not
// be certain without Decimal.
TEST(MoneyModel, ExactRowSumsAndValueSemantics) {
    const MoneyModel coins{.value = Decimal::parse("0.05"), .count = 7, .hasDigits = true};
    EXPECT_EQ(coins.currency(), Decimal::parse("0.35"));
    EXPECT_TRUE(copyWith(coins, set(&MoneyModel::count, std::int64_t{0})).currency().isZero());
    EXPECT_EQ(toText(coins), "MoneyModel(value: 0.05, count: 7, hasDigits: true)");
    // A Decimal made from the double 0.05 equals the one parsed from text, so rows built either
    // way compare equal.
    EXPECT_EQ(coins, (MoneyModel{.value = Decimal::fromDouble(0.05), .count = 7, .hasDigits = true}));
    EXPECT_NE(coins, copyWith(coins, set(&MoneyModel::count, std::int64_t{8})));
}
