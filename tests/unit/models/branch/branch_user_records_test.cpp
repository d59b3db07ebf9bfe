/*
 * Checks how the user, branch, permission, payment method and sign-in records are read from JSON,
 * written back and turned into text. Reading is where the rules apply: defaults are filled in,
 * Card is moved to the front, and bad input is refused with the path of the field. Writing follows
 * the record as it stands, so reading and writing are not always mirror images. The helpers build
 * short records inline, and the full signed-in user comes from fixture files.
 */
#include "models/user/language_code_model.h"
#include "models/user/logged_user_dto.h"
#include "models/user/login_model.h"
#include "models/user/user_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// Reduces a list to its ids in list order, so one comparison checks both selection and sorting.
std::vector<std::int64_t> idsOf(const ImmList<PaymentMethodsModel>& methods) {
    std::vector<std::int64_t> ids;
    for (const auto& m : methods)
        ids.push_back(m.id);
    return ids;
}

PaymentMethodsModel method(std::int64_t id, const char* name) {
    return PaymentMethodsModel{.id = id, .name = name, .isOfflineActive = true, .isOnlineActive = false};
}

// The argument is pasted in as raw JSON, so it can be a list or the word null. The id is there
// because a branch cannot be read without one.
BranchModel branchWithMethods(const char* methodsJson) {
    return recordFromJson<BranchModel>(
        Json::parse(std::string(R"({"id": 3, "paymentMethods": )") + methodsJson + "}"));
}

} // namespace

// Reads a whole user with its nested branch, then compares the written form with a second fixture.
TEST(UserModel, ReadsAndWritesTheSignedInUser) {
    const auto user = recordFromJson<UserModel>(fixture("user/user_me.json"));
    EXPECT_EQ(user.id, 12);
    // The trailing space belongs to the result: the two names are joined with a space even when
    // the last one is missing.
    EXPECT_EQ(user.fullName(), "Kati ");
    ASSERT_TRUE(user.permissions);
    ASSERT_EQ(user.permissions->size(), 3u);
    EXPECT_EQ((*user.permissions)[0].code, PermissionType::MANAGE_POS_SESSIONS);
    EXPECT_EQ((*user.permissions)[1].code, PermissionType::VIEW_REPORTS);
    EXPECT_EQ((*user.permissions)[2].code, PermissionType::OTHER);
    EXPECT_TRUE(user.hasPermission());

    ASSERT_TRUE(user.businessEntity && user.businessEntity->branch);
    const BranchModel& branch = *user.businessEntity->branch;
    EXPECT_EQ(branch.id, 3);
    EXPECT_EQ(branch.currency, "€"); // null reads as the default
    EXPECT_FALSE(branch.subscribedToWolt);
    EXPECT_TRUE(branch.account->showFinanceInfoInPOS);
    EXPECT_EQ(branch.loyaltyProgram->percentage, 5.0);
    EXPECT_EQ(branch.printerConfiguration->printCookFragment, false);
    EXPECT_EQ(branch.tables[0].name, "T9");
    EXPECT_EQ(branch.deliveryZones[0].tax->type, TaxType::vat);
    EXPECT_EQ(idsOf(branch.paymentMethods), (std::vector<std::int64_t>{2, 1, 3, 4, 5}));
    // The three selections draw on the same list and keep its order, so method 2 stays in front in
    // each.
    EXPECT_EQ(idsOf(branch.onlinePaymentMethods()), (std::vector<std::int64_t>{2, 3, 5}));
    EXPECT_EQ(idsOf(branch.offlinePaymentMethods()), (std::vector<std::int64_t>{2, 1, 4, 5}));
    EXPECT_EQ(idsOf(branch.shiftPaymentMethods()), (std::vector<std::int64_t>{2, 1, 3, 4}));

    // Permissions are written by their enumeration names, which the reader does
    // not take back: only the written form is checked.
    expectSameJson(recordToJson(user), fixture("user/user_me.written.json"));
}

// An absent permission list and an empty one both grant nothing, but they remain different values:
// only the empty one is written back, and the two users are not equal.
TEST(UserModel, PermissionsAbsentIsNotEmpty) {
    const auto none = recordFromJson<UserModel>(Json::parse(R"({"id": 1})"));
    EXPECT_FALSE(none.permissions.has_value());
    EXPECT_FALSE(none.hasPermission());
    EXPECT_FALSE(recordToJson(none).contains("permissions"));

    const auto empty = recordFromJson<UserModel>(Json::parse(R"({"id": 1, "permissions": []})"));
    ASSERT_TRUE(empty.permissions.has_value());
    EXPECT_FALSE(empty.hasPermission());
    EXPECT_EQ(recordToJson(empty)["permissions"], Json::array());
    EXPECT_NE(none, empty);

    EXPECT_EQ(recordFromJson<UserModel>(Json::parse(R"({"lastName": "Tamm"})")).fullName(), " Tamm");
    EXPECT_EQ(recordFromJson<UserModel>(Json::object()).fullName(), " ");
}

// Card is moved to the front while a branch is read, and at no other point.
TEST(BranchModel, CardFirstOnReadingOnly) {
    struct Case {
        const char* methods;
        std::vector<std::int64_t> ids;
    };
    // In the second row two methods are called Card. Each is moved to the front in turn, so the
    // later one, 3, ends up ahead of 1. In the third row "card" and "CARD" stay put, because the
    // name must match exactly.
    const Case cases[] = {
        {R"([{"id": 1, "name": "Cash", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 2, "name": "Card", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 3, "name": "Online", "isOfflineActive": true, "isOnlineActive": true}])",
         {2, 1, 3}},
        {R"([{"id": 1, "name": "Card", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 2, "name": "Cash", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 3, "name": "Card", "isOfflineActive": true, "isOnlineActive": true}])",
         {3, 1, 2}},
        {R"([{"id": 1, "name": "Cash", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 2, "name": "card", "isOfflineActive": true, "isOnlineActive": true},
             {"id": 3, "name": "CARD", "isOfflineActive": true, "isOnlineActive": true}])",
         {1, 2, 3}},
        {"[]", {}},
        {"null", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.methods);
        EXPECT_EQ(idsOf(branchWithMethods(c.methods).paymentMethods), c.ids);
    }

    // copyWith and the writer keep the order they are given.
    const auto branch = branchWithMethods("[]");
    // Cash stays ahead of Card here, both in the copy and in the JSON written from it.
    const auto completed =
        copyWith(branch, set(&BranchModel::paymentMethods,
                             ImmList<PaymentMethodsModel>({method(1, "Cash"), method(2, "Card")})));
    EXPECT_EQ(idsOf(completed.paymentMethods), (std::vector<std::int64_t>{1, 2}));
    const Json written = recordToJson(completed)["paymentMethods"];
    EXPECT_EQ(written[0]["name"], "Cash");
    EXPECT_EQ(written[1]["name"], "Card");
}

// Only the id is required to read a branch; the name, currency and subscription flags fall back to
// defaults.
TEST(BranchModel, DefaultsAndBadInput) {
    const auto branch = recordFromJson<BranchModel>(Json::parse(R"({"id": 3})"));
    EXPECT_EQ(branch.name, "");
    EXPECT_EQ(branch.currency, "€");
    EXPECT_FALSE(branch.subscribedToBolt);
    EXPECT_EQ(recordFromJson<AccountDto>(Json::object()).showFinanceInfoInPOS, true);

    struct Case {
        const char* json;
        const char* path;
    };
    // Each row breaks one field and names the path the error must report, with list positions in
    // brackets. Values are not converted: the text "3" is no number, "yes" is no boolean, and
    // "VAT" does not match the tax type vat.
    const Case cases[] = {
        {R"({"name": "x"})", "id"},
        {R"({"id": 3, "paymentMethods": [{"id": 1, "name": "Cash", "isOnlineActive": true}]})",
         "paymentMethods[0].isOfflineActive"},
        {R"({"id": 3, "tables": [{"branchId": "3", "id": 1}]})", "tables[0].branchId"},
        {R"({"id": 3, "loyaltyProgram": {"id": 1}})", "loyaltyProgram.type"},
        {R"({"id": 3, "printerConfiguration": {"printCustomerFragment": "yes"}})",
         "printerConfiguration.printCustomerFragment"},
        {R"({"id": 3, "deliveryZones": [{"tax": {"type": "VAT"}}]})", "deliveryZones[0].tax.type"},
        {R"({"id": 3, "businessEntities": [{"branch": {"name": "no id"}}]})",
         "businessEntities[0].branch.id"},
    };
    for (const auto& c : cases)
        expectReadFailsAt<BranchModel>(Json::parse(c.json), c.path);
}

// Reading looks the code up in a table with exact case and gives OTHER for an unknown one instead
// of failing. Writing uses the enumeration name, which is not in that table, so a written
// MANAGE_POS_SESSIONS would read back as OTHER.
TEST(PermissionModel, CodeTableOnReadingEnumNameOnWriting) {
    struct Case {
        const char* code;
        PermissionType read;
        const char* written;
    };
    const Case cases[] = {
        {"m.possessions", PermissionType::MANAGE_POS_SESSIONS, "MANAGE_POS_SESSIONS"},
        {"v.reports", PermissionType::VIEW_REPORTS, "VIEW_REPORTS"},
        {"M.POSSESSIONS", PermissionType::OTHER, "OTHER"},
        {"MANAGE_POS_SESSIONS", PermissionType::OTHER, "OTHER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto p = recordFromJson<PermissionModel>(Json{{"id", 1}, {"code", c.code}, {"type", "POS"}});
        EXPECT_EQ(p.code, c.read);
        EXPECT_EQ(recordToJson(p)["code"], c.written);
    }
    // Unknown text is tolerated, but a code that is not text is an error, and so is a missing
    // type.
    expectReadFailsAt<PermissionModel>(Json::parse(R"({"id": 1, "code": 4, "type": "POS"})"), "code");
    expectReadFailsAt<PermissionModel>(Json::parse(R"({"id": 1, "code": "v.menu"})"), "type");
}

// The name is matched with exact case: "cash" gets the same fallback pair as "Voucher", not the
// colours of "Cash". Online and Card share one pair.
TEST(PaymentMethodsModel, TileColours) {
    struct Case {
        const char* name;
        std::uint32_t dark;
        std::uint32_t light;
    };
    const Case cases[] = {
        {"Bonus", 0x1AFF5C5Cu, 0xFFFFEDEDu}, {"Online", 0x1A408CFFu, 0xFFDBE9FFu},
        {"Card", 0x1A408CFFu, 0xFFDBE9FFu},  {"Cash", 0x1A6DCD77u, 0xFFE7FFE8u},
        {"cash", 0x1AFFD335u, 0xFFFFF6DEu},  {"Voucher", 0x1AFFD335u, 0xFFFFF6DEu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(method(1, c.name).color(true), c.dark);
        EXPECT_EQ(method(1, c.name).color(false), c.light);
    }
}

// Tokens and passwords must be in the request JSON but not in the text form, which could end up in
// a log.
TEST(SignInRecords, BodiesAndSecretsOutOfTheTextForm) {
    const auto logged = recordFromJson<LoggedUserDto>(
        Json::parse(R"({"accessToken": "a.b.c", "refreshToken": "r-1", "user": {"id": 1}})"));
    const std::string text = toText(logged);
    EXPECT_EQ(text.find("a.b.c"), std::string::npos);
    EXPECT_EQ(text.find("r-1"), std::string::npos);
    expectReadFailsAt<LoggedUserDto>(Json::parse(R"({"accessToken": "a", "refreshToken": "r"})"), "user");

    // The same record serves for refreshing and for signing in. Unset fields are left out, so each
    // body holds only its own keys.
    const LoginModel refresh{.refreshToken = "r-1"};
    expectSameJson(recordToJson(refresh), Json::parse(R"({"refreshToken": "r-1"})"));
    const LoginModel signIn{.username = "kati", .password = "hunter2"};
    expectSameJson(recordToJson(signIn), Json::parse(R"({"username": "kati", "password": "hunter2"})"));
    EXPECT_EQ(toText(signIn).find("hunter2"), std::string::npos);

    const LanguageCodeModel estonian{.name = "Estonian", .code = "EE", .languageCode = "et"};
    expectSameJson(recordToJson(estonian),
                   Json::parse(R"({"name": "Estonian", "code": "EE", "languageCode": "et"})"));
    EXPECT_EQ(toText(LoyaltyProgramDto{}).rfind("LoyaltyProgramDto.get(id: 0", 0), 0u);
}
