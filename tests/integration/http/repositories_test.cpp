/*
 * Pins down what the repositories put on the wire and how they read the answers. Each Call row
 * pairs a lambda that makes one repository call with the request the in-process server must have
 * received, and expectSent runs the rows one after another. The server keeps its state between the
 * rows of a test, so later rows read or change what earlier ones created, and their order matters.
 * The last test works from the other side: it injects answers of unusual shapes and checks what
 * the repositories make of them. signIn comes first in each test, because the rows expect a bearer
 * token on their requests.
 */
#include "http_fixture.h"

#include "http/repositories/auth_repository.h"
#include "http/repositories/cash_desk_repository.h"
#include "http/repositories/customer_repository.h"
#include "http/repositories/employee_repository.h"
#include "http/repositories/ingredient_repository.h"
#include "http/repositories/option_repository.h"
#include "http/repositories/orders_repository.h"
#include "http/repositories/product_repository.h"
#include "http/repositories/transaction_repository.h"
#include "http/repositories/user_branch_repository.h"
#include "models/core/json_read_error.h"
#include "utils/storage_utils.h"

#include <algorithm>
#include <functional>

namespace {

// One repository call (run makes it and checks the decoded answer) and what
// must reach the server: the method, the target exactly as encoded (path, key
// spellings, order, repeats, %2B), the body after cleaning (none: no body at
// all) and the "order-id" header.
struct Call {
    // Goes into SCOPED_TRACE, so a failed check names the row it belongs to.
    const char* name;
    // The lambdas capture the test's locals by reference. That holds because expectSent runs them
    // before it returns, while those locals are still alive.
    std::function<void()> run;
    QByteArray method;
    QByteArray target;
    // The defaults are expectations too: a row that leaves out the body demands an empty one, and
    // a row that leaves out orderId demands that no order-id value was sent.
    std::optional<Json> body = std::nullopt;
    QByteArray orderId = {};
};

// Gives a wall-clock time with everything below the hour at zero. The history rows expect exactly
// these figures in the query, so localTime(2024, 3, 2, 6) must appear as
// 2024-03-02%2006%3A00%3A00.000 whatever time zone the machine is in.
DateTime localTime(int year, int month, int day, int hour) {
    return DateTime::fromParts({year, month, day, hour, 0, 0, 0}, false);
}

SessionBusinessEntitiesModel barDesk(std::int64_t shiftId) {
    SessionBusinessEntitiesModel desk;
    desk.businessEntityId = 2;
    BusinessEntitiesModel entity;
    entity.id = 2;
    entity.branchId = 1;
    entity.name = "Quorvel Bar OÜ";
    desk.businessEntity = entity;
    desk.balanceAtOpening = 100.0;
    desk.balanceAtClosing = 120.5;
    SessionModel session;
    session.id = shiftId;
    desk.session = session;
    return desk;
}

// The body that closeSession and closeShift both send for barDesk(shiftId). The shift's id moves
// from the nested session to the top level, and the opening balance is left out. Unlike the
// opening bodies, the entity here keeps its branchId.
Json closingBody(std::int64_t shiftId) {
    return {{"id", shiftId},
            {"Branch", {{"id", 1}}},
            {"SessionBusinessEntity",
             {{"businessEntity", {{"id", 2}, {"branchId", 1}, {"name", "Quorvel Bar OÜ"}}},
              {"BalanceAtClosing", 120.5}}}};
}

// Adds the row runner to the HTTP fixture and undoes the one static setting these tests change
// outside the fixture's own members.
class RepositoriesTest : public HttpFixture {
protected:
    // The device id source is static and would outlive the test that replaced it, so it is pointed
    // at the storage again. The base version must still be called, as this override hides it: it
    // clears the ApiClient instance, which would otherwise point to a client that is destroyed
    // with the fixture.
    void TearDown() override {
        OrdersRepository::setDeviceIdSource([] { return StorageUtils::getDeviceId(); });
        HttpFixture::TearDown();
    }

    // Runs the rows in order against the same server state. A row that fails does not stop the
    // ones after it, but a later row that builds on its result may then fail as well, so the first
    // reported failure is the one to look at.
    void expectSent(const std::vector<Call>& calls) {
        for (const Call& call : calls) {
            SCOPED_TRACE(call.name);
            // Emptied for each row, so that the count below covers this call alone and a request
            // sent twice fails just as one not sent at all.
            sim.journal().clear();
            // runTask rethrows what the call threw. Catching it here turns an error answer or a
            // decoding error into a failure of this row and lets the request still be compared.
            EXPECT_NO_THROW(call.run());
            EXPECT_EQ(sim.journal().size(), 1);
            // EXPECT_EQ does not leave the loop. With an empty journal last() would have nothing
            // to give, and with several entries it would be unclear which one to compare.
            if (sim.journal().size() != 1)
                continue;
            const JournalEntry& sent = sim.journal().last();
            EXPECT_EQ(sent.method, call.method);
            EXPECT_EQ(sent.target, call.target);
            // Compares parsed JSON values, not text. For a call that changes something without a
            // body, such as updateOrderStatus, the other branch makes sure that not even an empty
            // object is sent.
            if (call.body)
                EXPECT_EQ(sent.json(), *call.body);
            else
                EXPECT_TRUE(sent.body.isEmpty()) << sent.body.constData();
            // Rows about a single live order set this, for example 1001 for updateOrder. For the
            // rest both sides must be empty, so a header added to a call that should not carry one
            // is noticed.
            EXPECT_EQ(sent.header("order-id"), call.orderId);
            EXPECT_EQ(sent.header("x-device-type"), "windows");
            // Just the scheme is compared; which token was sent is not checked here.
            EXPECT_TRUE(sent.header("authorization").startsWith("Bearer "));
        }
    }
};

// The rows follow one order through its life: created as 1001, read, listed while still New, given
// a note, then moved on in status and payment and reassigned. The listing under New has to stay
// ahead of the status updates, and the quick order gets 1002 because one order was created before
// it.
TEST_F(RepositoriesTest, OrderAndHistoryCallsSendTheirExactRequests) {
    signIn();
    // A fixed id makes the uniqueId parameter of createOrder predictable.
    OrdersRepository::setDeviceIdSource([] { return QStringLiteral("device-7"); });
    // Six fields of the expected body are not set here: mode, discount, change, paymentStatus,
    // useBonuses and isReadyMode. They are sent with the defaults of CreateOrderDto, so a changed
    // default shows up as a failed comparison of orderBody.
    CreateOrderDto order;
    order.type = OrderType::DineIn;
    order.branchId = 1;
    order.businessEntityId = 1;
    order.platformType = "Pos";
    order.cookingTime = 15;
    order.totalPrice = 12.5;
    order.note = "ilma sibulata";
    order.orderStatus = OrderStatus::New;
    const Json orderBody = {{"type", "DineIn"},        {"mode", "Offline"},     {"branchId", 1},
                            {"businessEntityId", 1},   {"platformType", "Pos"}, {"cookingTime", 15},
                            {"totalPrice", 12.5},      {"discount", 0.0},       {"change", 0.0},
                            {"note", "ilma sibulata"}, {"orderStatus", "New"},  {"paymentStatus", "UnPaid"},
                            {"useBonuses", false},     {"isReadyMode", false}};
    // An update sends just the fields that were set, each wrapped in an object: note becomes
    // {"note": {"value": "kiiresti"}} and nothing else is in the body.
    UpdateOrderDto update;
    update.note = "kiiresti";
    // An untouched filter is not an empty one: it sends boardOrderType=MY_ORDERS. Asking for
    // ALL_ORDERS is what leaves the parameter out.
    OrderFilterModel mine;
    OrderFilterModel all;
    all.boardFilterType = BoardOrderType::ALL_ORDERS;
    EmployeeModel courier;
    courier.id = 4;
    // The order calls repeat the key fields once for each relation, and the order of the repeats
    // is part of the comparison.
    const QByteArray one =
        "fields=DeliveryDetails&fields=OrderProductOptions.Option.Taxes&fields=OrderPaymentMethods."
        "paymentMethod"
        "&fields=Customer&fields=OrderProducts.Product.Taxes&fields=Table.table&fields=BoltOrderDetails"
        "&fields=WoltOrderDetails&fields=UpdatedUser&fields=OrderProducts.Product.WoltDetails"
        "&fields=WoltDriveDetails";
    QByteArray list = one;
    // The list asks for the same relations but for one, which CreatedUser replaces at the same
    // position, between BoltOrderDetails and UpdatedUser.
    list.replace("WoltOrderDetails", "CreatedUser");
    // The history calls write their relations differently from the order calls: one fields key
    // whose value is a comma-separated list, with each comma encoded as %2C.
    const QByteArray historyFields = "fields=orderHistoryProducts.Options%2CorderHistoryDeliveryDetails%"
                                     "2CorderHistoryCustomerDetails%2CorderHistoryDetails";
    const QByteArray dates = "startDate=2024-03-01%2000%3A00%3A00.000&endDate=2024-03-02%2006%3A00%3A00.000";

    expectSent({
        {"createOrder",
         [&] {
             const OrderPostDto saved = runTask(OrdersRepository::createOrder(order));
             EXPECT_EQ(saved.id, 1001);
         },
         "POST", "/v1/mobile/orders?uniqueId=device-7", orderBody},
        {"getOrderById",
         [&] {
             const OrderPostDto read = runTask(OrdersRepository::getOrderById(1001));
             EXPECT_EQ(read.note, "ilma sibulata");
         },
         "GET", "/v1/mobile/orders/1001?" + one, std::nullopt, "1001"},
        {"getOrders, a filter with one entry",
         [&] {
             // Order 1001 is still New at this point, so nothing matches, and the empty answer
             // must read as an empty list and not as an error.
             const auto orders = runTask(OrdersRepository::getOrders(1, mine, OrderStatus::InPreparation));
             EXPECT_TRUE(orders.empty());
         },
         "GET",
         "/v1/mobile/orders?branchId=1&OrderStatuses=InPreparation&" + list + "&boardOrderType=MY_ORDERS"},
        {"getOrders, a filter without entries",
         [&] {
             const auto orders = runTask(OrdersRepository::getOrders(1, all, OrderStatus::New));
             EXPECT_EQ(orders.size(), 1u);
             // A failed EXPECT_EQ lets the lambda go on, so the size is tested again before an
             // element is read. The other rows that index into an answer guard it in the same way.
             if (orders.size() == 1u)
                 EXPECT_EQ(orders[0].id, 1001);
         },
         "GET", "/v1/mobile/orders?branchId=1&OrderStatuses=New&" + list},
        {"updateOrder",
         [&] {
             // The last argument becomes sendSocket. The calls below that leave it out expect
             // sendSocket=true, so true is the default for them.
             const auto updated = runTask(OrdersRepository::updateOrder(1001, update, false));
             EXPECT_TRUE(updated && updated->note == "kiiresti");
         },
         "PATCH", "/v1/mobile/orders/1001?sendSocket=false", Json{{"note", {{"value", "kiiresti"}}}}, "1001"},
        {"updateOrderStatus without a cooking time",
         [&] { runTask(OrdersRepository::updateOrderStatus(1001, OrderStatus::InPreparation)); }, "PUT",
         "/v1/mobile/orders/UpdateOrderStatus?orderId=1001&orderStatus=InPreparation&sendSocket=true",
         std::nullopt, "1001"},
        {"updateOrderStatus with a cooking time",
         [&] { runTask(OrdersRepository::updateOrderStatus(1001, OrderStatus::Accepted, 15, false)); }, "PUT",
         "/v1/mobile/orders/"
         "UpdateOrderStatus?orderId=1001&orderStatus=Accepted&cookingTime=15&sendSocket=false",
         std::nullopt, "1001"},
        {"updateOrderPaymentStatus",
         [&] { runTask(OrdersRepository::updateOrderPaymentStatus(1001, PaymentStatus::Paid)); }, "PUT",
         "/v1/mobile/orders/UpdatePaymentStatus?orderId=1001&paymentStatus=Paid&sendSocket=true",
         std::nullopt, "1001"},
        {"reassignOrder", [&] { runTask(OrdersRepository::reassignOrder(2, 1001, 3)); }, "PUT",
         "/v1/mobile/orders/ReassignOrder?orderId=1001&userId=3&businessEntityId=2", std::nullopt, "1001"},
        {"createQuickOrder before the device id is known",
         [&] {
             // With an empty device id the uniqueId parameter has to be missing altogether, not
             // sent without a value. The source stays empty for the rest of this test, and
             // TearDown puts the stored one back.
             OrdersRepository::setDeviceIdSource([] { return QString(); });
             const OrderPostDto saved = runTask(OrdersRepository::createQuickOrder(order));
             EXPECT_EQ(saved.id, 1002);
         },
         "POST", "/v1/mobile/orders/QuickOrder", orderBody},
        {"getOrdersHistory without filters",
         [&] {
             const auto page = runTask(
                 OrdersRepository::getOrdersHistory(1, localTime(2024, 3, 1, 0), localTime(2024, 3, 2, 6),
                                                    std::nullopt, std::nullopt, std::nullopt, Meta{}));
             // item2 is the total the server counts and item1 the entries of this page. Here both
             // come to one, the finished order 900; the customer search further down shows them
             // differing.
             EXPECT_EQ(page.item2, 1);
             EXPECT_EQ(page.item1.size(), 1u);
             if (page.item1.size() == 1u)
                 EXPECT_EQ(page.item1[0].orderId, 900);
         },
         "GET", "/v1/mobile/order-history?branchId=1&" + dates + "&offset=0&limit=20&" + historyFields},
        {"getOrdersHistory with every filter",
         [&] {
             // Asks for the second page; the limit keeps its default, so the query ends in
             // offset=20&limit=20. The three optional filters stand between the dates and the
             // paging, and of the employee just the id is sent, as createdUserId=4.
             Meta second;
             second.offset = 20;
             // A UTC time travels as local time.
             runTask(OrdersRepository::getOrdersHistory(1, localTime(2024, 3, 1, 0).toUtc(),
                                                        localTime(2024, 3, 2, 6), OrderStatus::Completed,
                                                        courier, OrderMode::Online, second));
         },
         "GET",
         "/v1/mobile/order-history?branchId=1&" + dates +
             "&orderStatus=Completed&createdUserId=4&mode=Online&offset=20&limit=20&" + historyFields},
        {"getOrderHystoryById",
         [&] {
             // The argument is the id of the history entry, not of the order it describes.
             // Accordingly the row expects no order-id header, unlike getOrderById.
             const OrderHistoryModel entry = runTask(OrdersRepository::getOrderHystoryById(1));
             EXPECT_EQ(entry.id, 1);
             EXPECT_EQ(entry.orderStatus, OrderStatus::Completed);
         },
         "GET",
         "/v1/mobile/order-history/1?fields=OrderHistoryActions%2CorderHistoryProducts.Options"
         "%2CorderHistoryPaymentMethods%2CorderHistoryDeliveryDetails%2CorderHistoryCustomerDetails"
         "%2CorderHistoryDetails"},
        {"getMenu",
         [&] {
             // The menu is handed on as raw JSON instead of being decoded into a model, so the
             // check looks into the array itself: one menu with six categories.
             const Json menu = runTask(OrdersRepository::getMenu(1));
             EXPECT_EQ(menu.size(), 1u);
             if (menu.size() == 1u)
                 EXPECT_EQ(menu[0]["productCategories"].size(), 6u);
         },
         "GET",
         "/v1/mobile/menu?filter.BranchId=1&fields=productCategories.connectedProducts.product.taxes"
         "%2CproductCategories.connectedProducts.product.productOption%2CparentGroups"
         "%2CproductCategories.connectedProducts.product.woltDetails%2C"},
        {"getStations",
         [&] {
             // The position counts as well: the stations must keep the order in which the server
             // listed them.
             const auto stations = runTask(OrdersRepository::getStations(1));
             EXPECT_EQ(stations.size(), 2u);
             if (stations.size() == 2u)
                 EXPECT_EQ(stations[1].name, "Baar");
         },
         "GET", "/v1/mobile/stations?filter.BranchId=1"},
        {"getFiscalization",
         [&] {
             const auto entities = runTask(OrdersRepository::getFiscalization(1));
             EXPECT_EQ(entities.size(), 2u);
             if (!entities.empty())
                 EXPECT_EQ(entities[0].name, "Quorvel Kitchen OÜ");
         },
         "GET", "/v1/mobile/fiscalizationEntities?branchId=1"},
    });
}

// Covers signing in, switching users, and the data of the branch and its staff. The tokens from
// signIn are kept because one of the rows signs in again with their refresh token.
TEST_F(RepositoriesTest, SessionBranchAndEmployeeCallsSendTheirExactRequests) {
    const auto issued = signIn();
    // The two models fill different halves of LoginModel. Each expected body holds just the filled
    // fields, so a sign-in by refresh token must not carry an empty user name or password.
    LoginModel withPassword;
    withPassword.username = "demo@quorvel.test";
    withPassword.password = "demo";
    LoginModel withRefreshToken;
    withRefreshToken.refreshToken = issued.refreshToken;

    expectSent({
        {"logIn with user name and password",
         [&] {
             const Json tokens = runTask(AuthRepository::logIn(withPassword));
             EXPECT_TRUE(tokens.contains("accessToken") && tokens.contains("refreshToken"));
         },
         "POST", "/v1/mobile/access-tokens", Json{{"username", "demo@quorvel.test"}, {"password", "demo"}}},
        {"logIn with the refresh token alone",
         [&] {
             const Json tokens = runTask(AuthRepository::logIn(withRefreshToken));
             EXPECT_TRUE(tokens.contains("accessToken"));
         },
         "POST", "/v1/mobile/access-tokens", Json{{"refreshToken", issued.refreshToken}}},
        {"switchUser",
         [&] {
             // The call takes the PIN first and the user id second, while the body names them
             // UserId and Pin with capitals. sendPin below uses a small pin, and the comparison is
             // case-sensitive.
             const LoggedUserDto switched = runTask(AuthRepository::switchUser("2222", 2));
             EXPECT_EQ(switched.user.id, 2);
             EXPECT_FALSE(switched.accessToken.empty());
         },
         "POST", "/v1/mobile/access-tokens/SwitchUser", Json{{"UserId", 2}, {"Pin", "2222"}}},
        {"sendPin",
         [&] {
             // The PIN alone identifies the user: the answer is the id that belongs to it, here 1.
             const std::int64_t userId = runTask(AuthRepository::sendPin("1111"));
             EXPECT_EQ(userId, 1);
         },
         "POST", "/v1/mobile/access-tokens/ValidateUserPin", Json{{"pin", "1111"}}},
        {"getUser",
         [&] {
             const UserModel me = runTask(AuthRepository::getUser());
             EXPECT_EQ(me.id, 1);
             EXPECT_EQ(me.email, "demo@quorvel.test");
         },
         "GET", "/v1/mobile/users/me"},
        {"getCheckConfiguration",
         [&] {
             // The targets of this row and the next begin with /v1 and lack the mobile part that
             // the other calls have, so they do not share the common path prefix.
             const auto configuration = runTask(AuthRepository::getCheckConfiguration(1));
             EXPECT_EQ(configuration.notificationEmail, "kitchen@quorvel.test");
         },
         "GET", "/v1/configurations/GetForPrinter/1"},
        {"getLoyaltyProgram",
         [&] {
             const auto program = runTask(AuthRepository::getLoyaltyProgram(1));
             EXPECT_EQ(program.percentage, 5);
         },
         "GET", "/v1/loyalty-program/GetForPrinter?accountId=1"},
        {"getTables",
         [&] {
             const auto tables = runTask(UserBranchRepository::getTables(1));
             EXPECT_EQ(tables.size(), 6u);
         },
         "GET", "/v1/mobile/tables?branchId=1"},
        {"getDeliveryZones",
         [&] {
             const auto zones = runTask(UserBranchRepository::getDeliveryZones(1));
             EXPECT_EQ(zones.size(), 2u);
             if (zones.size() == 2u)
                 EXPECT_EQ(zones[0].name, "Kesklinn");
         },
         "GET", "/v1/mobile/delivery-zones?branchId=1&fields=Tax"},
        {"getPaymentMethods",
         [&] {
             // The plus in sorting=+id has to travel as %2B, since a bare plus in a query is
             // commonly read as a blank. The lower bound leaves room for further methods; just the
             // first two are fixed, Cash before Card.
             const auto methods = runTask(UserBranchRepository::getPaymentMethods(1));
             EXPECT_GE(methods.size(), 2u);
             if (methods.size() >= 2) {
                 EXPECT_EQ(methods[0].name, "Cash");
                 EXPECT_EQ(methods[1].name, "Card");
             }
         },
         "GET", "/v1/mobile/payment-methods?BranchId=1&GetDefaults=true&sorting=%2Bid"},
        {"getEmployees for the PIN screen",
         [&] {
             const auto staff =
                 runTask(EmployeeRepository::getEmployees(PermissionType::VIEW_POS_SESSIONS, 1, true, true));
             // Counts the user with id 1 instead of comparing the whole list, so the row holds
             // however many others may see the sessions, yet fails if that user is missing or
             // listed twice.
             EXPECT_EQ(std::count_if(staff.begin(), staff.end(), [](const auto& e) { return e.id == 1; }), 1);
         },
         "GET",
         "/v1/mobile/users?filter.branchId=1&filter.permissionName=v.possessions"
         "&filter.getSameBranchWithBEUsers=true&filter.hasCashbox=true&filter.isActive=true"
         "&fields=Role.RolePermissions.Permission%2CBusinessEntity"},
        {"getEmployees for couriers",
         [&] {
             // Without a branch the filter.branchId key is left out, but the two flags are still
             // sent, as false. The permission travels as its short code, m.courier.
             const auto couriers = runTask(EmployeeRepository::getEmployees(PermissionType::MANAGE_COURIER));
             EXPECT_EQ(couriers.size(), 2u);
             if (!couriers.empty())
                 EXPECT_EQ(couriers[0].id, 4);
         },
         "GET",
         "/v1/mobile/users?filter.permissionName=m.courier&filter.getSameBranchWithBEUsers=false"
         "&filter.hasCashbox=false&filter.isActive=true&fields=Role.RolePermissions.Permission%"
         "2CBusinessEntity"},
        {"getEmployees for the reassign dialog",
         [&] {
             const auto managers =
                 runTask(EmployeeRepository::getEmployees(PermissionType::MANAGE_POS_SESSIONS, 1, true));
             // The head waiter manages sessions too; he belongs to the branch through his entity.
             ASSERT_EQ(managers.size(), 2u);
             // The ASSERT above leaves just this lambda, not the test: a wrong size skips this
             // read, and expectSent still compares the request.
             EXPECT_EQ(managers[1].id, 3);
         },
         "GET",
         "/v1/mobile/users?filter.branchId=1&filter.permissionName=m.possessions"
         "&filter.getSameBranchWithBEUsers=true&filter.hasCashbox=false&filter.isActive=true"
         "&fields=Role.RolePermissions.Permission%2CBusinessEntity"},
    });
}

// Follows the money through a shift: a desk opens, transactions are read and added, the desk
// closes, its report is fetched and a new shift starts. Both transaction listings must run before
// createTransaction, because they expect just the one entry of 50.0 that is there from the start.
TEST_F(RepositoriesTest, CashDeskAndTransactionCallsSendTheirExactRequests) {
    signIn();
    // platformType is not set here although the expected body has "Pos": it comes from the default
    // of the model.
    TransactionModel payIn;
    payIn.transactionType = TransactionType::PAY_IN;
    payIn.amount = 20.0;
    payIn.paymentMethodId = 1;
    payIn.description = "Vahetusraha";
    payIn.expenseCategoryId = 2;
    payIn.sessionId = 1;
    payIn.businessEntityId = 1;
    Meta firstPage;
    // Carries the id of the new shift from the lambda that creates it to the second expectSent
    // below.
    std::int64_t newShiftId = 0;

    // The bar desk opens in the seeded shift 1 and closes again; then a new
    // shift starts with it.
    expectSent({
        {"getSession",
         [&] {
             // The filter on Closed.IsNull asks for the open shift of the branch. The result is
             // optional, as a branch may have none open; the last test covers that answer.
             const auto session = runTask(CashDeskRepository::getSession(1));
             EXPECT_TRUE(session && session->id == 1);
         },
         "GET",
         "/v1/mobile/sessions?filter.Closed.IsNull=true&filter.branchId=1"
         "&fields=SessionBusinessEntities.businessEntity&fields=OpeningUser"},
        {"createBusinessEntity",
         [&] {
             // The desk joins shift 1 instead of starting one, so the id stays 1 and the shift now
             // holds two desks. No shift id is sent in this body, though barDesk was given one.
             const SessionModel session = runTask(CashDeskRepository::createBusinessEntity(barDesk(1)));
             EXPECT_EQ(session.id, 1);
             EXPECT_EQ(session.sessionBusinessEntities.size(), 2u);
         },
         "POST", "/v1/mobile/sessions/OpenBusinessEntity",
         Json{{"Branch", {{"id", 1}}},
              {"SessionBusinessEntity",
               {{"businessEntity", {{"id", 2}, {"name", "Quorvel Bar OÜ"}}}, {"BalanceAtOpening", 100.0}}}}},
        {"getTransactions",
         [&] {
             const auto page = runTask(TransactionRepository::getTransactions(firstPage));
             EXPECT_EQ(page.item2, 1);
         },
         "GET", "/v1/mobile/transactions?fields=ExpenseCategory%2CUser&offset=0&limit=20"},
        {"getAllTransaction",
         [&] {
             // Reads all entries of one shift and desk, so unlike getTransactions it sends neither
             // offset nor limit.
             const auto page = runTask(TransactionRepository::getAllTransaction(1, 1));
             EXPECT_EQ(page.item1.size(), 1u);
             if (page.item1.size() == 1u)
                 EXPECT_EQ(page.item1[0].amount, 50.0);
         },
         "GET", "/v1/mobile/transactions?sessionId=1&businessEntityId=1&fields=PaymentMethod"},
        {"getTransaction",
         [&] {
             const TransactionModel read = runTask(TransactionRepository::getTransaction(1));
             EXPECT_EQ(read.id, 1);
             EXPECT_EQ(read.transactionType, TransactionType::PAY_IN);
         },
         "GET", "/v1/mobile/transactions/1?fields=ExpenseCategory%2CUser%2CPaymentMethod"},
        {"createTransaction",
         [&] {
             const TransactionModel saved = runTask(TransactionRepository::createTransaction(payIn));
             // The model was sent without an id; the server assigns one, whose value the row
             // leaves open.
             EXPECT_TRUE(saved.id.has_value());
             EXPECT_EQ(saved.amount, 20.0);
         },
         "POST", "/v1/mobile/transactions",
         Json{{"transactionType", "PAY_IN"},
              {"amount", 20.0},
              {"paymentMethodId", 1},
              {"description", "Vahetusraha"},
              {"expenseCategoryId", 2},
              {"sessionId", 1},
              {"businessEntityId", 1},
              {"platformType", "Pos"}}},
        {"getByOrderTransactions",
         [&] {
             // Order 900 has no transactions, so the page is empty with a total of 0. The next row
             // must send the very same target, and there it is enough that the empty answer does
             // not throw.
             const auto page = runTask(TransactionRepository::getByOrderTransactions(900));
             EXPECT_EQ(page.item2, 0);
         },
         "GET", "/v1/mobile/transactions?filter.orderId=900&fields=ExpenseCategory%2CUser%2CPaymentMethod"},
        {"getTransactionByOrderId", [&] { runTask(TransactionRepository::getTransactionByOrderId(900)); },
         "GET", "/v1/mobile/transactions?filter.orderId=900&fields=ExpenseCategory%2CUser%2CPaymentMethod"},
        {"getExpense",
         [&] {
             const auto categories = runTask(TransactionRepository::getExpense());
             EXPECT_EQ(categories.size(), 4u);
         },
         "GET", "/v1/mobile/expense-categories?filter.IsPOSActive=true"},
        {"closeSession", [&] { runTask(CashDeskRepository::closeSession(barDesk(1))); }, "PUT",
         "/v1/mobile/sessions", closingBody(1)},
        {"fetchFinalReport",
         [&] {
             // Shift 1 and desk 2, the bar desk that the row before has just closed; the path
             // holds them in that order.
             const auto report = runTask(CashDeskRepository::fetchFinalReport(1, 2));
             EXPECT_TRUE(report && report->cashShift == 1);
         },
         "GET", "/v1/mobile/sessions/final-report/1/2"},
        {"createShiftEntity",
         [&] {
             // The body names the old shift, 1, and the answer must be a different one. A missing
             // id becomes 0, which the ASSERT after the rows catches.
             const SessionModel shift = runTask(CashDeskRepository::createShiftEntity(barDesk(1)));
             EXPECT_NE(shift.id, 1);
             newShiftId = shift.id.value_or(0);
         },
         "POST", "/v1/mobile/sessions/StartNewShift",
         Json{{"id", 1},
              {"Branch", {{"id", 1}}},
              {"SessionBusinessEntity",
               {{"businessEntity", {{"id", 2}, {"name", "Quorvel Bar OÜ"}}}, {"BalanceAtOpening", 100.0}}}}},
        {"updateBoltStatus", [&] { runTask(CashDeskRepository::updateBoltStatus(1, true)); }, "PUT",
         "/v1/mobile/branches/UpdateBoltOrderStatus?branchId=1&status=true"},
        {"updateWoltStatus", [&] { runTask(CashDeskRepository::updateWoltStatus(1, false)); }, "PUT",
         "/v1/mobile/branches/UpdateWoltOrderStatus?branchId=1&status=false"},
    });
    // Without a new shift the remaining call would have nothing to close, so the test ends here.
    ASSERT_NE(newShiftId, 0);
    // This row needs a list of its own. The rows are built in full before the first one runs, so
    // in the list above closingBody(newShiftId) would have been computed while the id was still 0.
    expectSent({
        {"closeShift", [&] { runTask(CashDeskRepository::closeShift(barDesk(newShiftId))); }, "POST",
         "/v1/mobile/sessions/CloseShift", closingBody(newShiftId)},
    });
}

// Covers products, options, ingredients and customers. The two customer listings come before
// createCustomer, since their totals of 9 and 45 are those of the starting data.
TEST_F(RepositoriesTest, CatalogueAndCustomerCallsSendTheirExactRequests) {
    signIn();
    // A status change travels entirely in the query, with the enum values as words, and no body is
    // expected.
    ProductStatusDto soldOut;
    soldOut.productId = 1;
    soldOut.status = ProductStatus::SoldOut;
    soldOut.type = ProductPlatform::Wolt;
    // A "+" that reached the server as a blank would match nobody.
    Meta search;
    // Encoded, this text is Lepp%20%2B3725551: the blank becomes %20 and the plus %2B.
    search.q = "Lepp +3725551";
    search.offset = 20;
    // Fields left unset stay out of the body: the new customer is sent as two fields, without an
    // id.
    CustomerUserModel newCustomer;
    newCustomer.firstName = "Ann";
    newCustomer.phoneNumber = "+3725550000";
    CustomerUserModel renamed;
    // The update has no id in its path, so the one in the body is what tells the server which
    // customer is meant.
    renamed.id = 2;
    renamed.firstName = "Peeter";
    renamed.lastName = "Puu-Pärn";
    // Shared by the ingredient list and the single ingredient, which must ask for the same
    // relations in the same order.
    const QByteArray ingredientFields =
        "fields=ingredientCategory&fields=ingredientOption&fields=stockIngredient";

    expectSent({
        {"getById",
         [&] {
             const ProductDto product = runTask(ProductRepository::getById(1));
             EXPECT_EQ(product.id, 1);
             // The option is requested through fields, yet this product has none; that must read
             // as an empty optional and not as a default option.
             EXPECT_FALSE(product.productOption.has_value());
         },
         "GET",
         "/v1/mobile/products/"
         "1?fields=productCategoriesLink&fields=productOption&fields=Taxes&fields=woltDetails"},
        {"getCategoryById",
         [&] {
             const ProductCategoryDto category = runTask(ProductRepository::getCategoryById(4));
             EXPECT_EQ(category.products.size(), 3u);
         },
         "GET",
         "/v1/mobile/product-categories/4?getActiveProducts=true"
         "&fields=connectedProducts.Product.ProductStatus%2CTaxes%2CconnectedProducts.product.woltDetails"},
        {"updateStatus of a product", [&] { runTask(ProductRepository::updateStatus(soldOut)); }, "PUT",
         "/v1/mobile/products/UpdateStatus?productId=1&status=SoldOut&type=Wolt"},
        {"getProductIngredients",
         [&] {
             // Uses the same path as getById, products/1, but asks for the recipe relations and
             // reads the answer into another type. The fields are thus all that sets the two
             // requests apart.
             const DishIngredientsDto recipe = runTask(ProductRepository::getProductIngredients(1));
             EXPECT_EQ(recipe.id, 1);
         },
         "GET",
         "/v1/mobile/products/1?fields=comboProductProducts.ingredientProduct"
         "&fields=productOptionsGroups.OptionsGroup.OptionsGroupOptions.Option&fields=productStockUnits"
         "&fields=productOption&fields=productTags&fields=productSemiProducts.semiFinishedProduct"
         "&fields=productIngredients.ingredient&fields=productCategoriesLink&fields=woltDetails"},
        {"updateStatus of an option",
         [&] { runTask(OptionRepository::updateStatus(11, OptionStatusEnum::Inactive)); }, "PUT",
         "/v1/mobile/options/UpdateStatus?id=11&status=Inactive"},
        {"pushWoltMenu", [&] { runTask(OptionRepository::pushWoltMenu(1)); }, "POST",
         "/v1/mobile/menu/PushWoltMenu/1"},
        {"pushBoltMenu", [&] { runTask(OptionRepository::pushBoltMenu(1)); }, "POST",
         "/v1/mobile/products/PushBoltMenu/1"},
        {"getIngredients",
         [&] {
             const auto ingredients = runTask(IngredientRepository::getIngredients(1));
             EXPECT_EQ(ingredients.size(), 5u);
         },
         "GET", "/v1/mobile/ingredients?filter.branchId=1&filter.willUseAsOption=true&" + ingredientFields},
        {"getCategories",
         [&] {
             const auto categories = runTask(IngredientRepository::getCategories(1));
             EXPECT_EQ(categories.size(), 3u);
             if (categories.size() == 3u)
                 EXPECT_EQ(categories[0].name, "Lisandid");
         },
         "GET", "/v1/mobile/ingredient-categories?filter.branchId=1"},
        {"getSingleIngredient",
         [&] {
             const IngredientDto ingredient = runTask(IngredientRepository::getSingleIngredient(2));
             EXPECT_EQ(ingredient.id, 2);
             // Checks that the nested option is decoded too, and that its id, 12, is not confused
             // with the ingredient's own id, 2.
             EXPECT_TRUE(ingredient.ingredientOption && ingredient.ingredientOption->id == 12);
         },
         "GET", "/v1/mobile/ingredients/2?" + ingredientFields},
        {"getSingleCategory",
         [&] {
             const IngredientCategoryDto category = runTask(IngredientRepository::getSingleCategory(1));
             EXPECT_EQ(category.name, "Lisandid");
         },
         "GET", "/v1/mobile/ingredient-categories/1"},
        {"getCustomers with a search text",
         [&] {
             const auto page = runTask(CustomerRepository::getCustomers(search));
             // Nine customers match, but the page starts at offset 20, past the last of them. The
             // total therefore stays 9 while the page is empty.
             EXPECT_EQ(page.item2, 9);
             EXPECT_TRUE(page.item1.empty());
         },
         "GET", "/v1/mobile/customers?filter.Search=Lepp%20%2B3725551&offset=20&limit=20"},
        {"getCustomers without a search text",
         [&] {
             // Without a text the filter.Search key must be missing, so that the total covers all
             // 45 customers.
             const auto page = runTask(CustomerRepository::getCustomers(Meta{}));
             EXPECT_EQ(page.item2, 45);
         },
         "GET", "/v1/mobile/customers?offset=0&limit=20"},
        {"getCustomer",
         [&] {
             const CustomerUserModel customer = runTask(CustomerRepository::getCustomer(1));
             EXPECT_EQ(customer.customerAddresses.size(), 3u);
         },
         "GET", "/v1/mobile/customers/1?fields=CustomerAddresses"},
        {"createCustomer",
         [&] {
             const CustomerUserModel saved = runTask(CustomerRepository::createCustomer(newCustomer));
             EXPECT_TRUE(saved.id.has_value());
             EXPECT_EQ(saved.firstName, "Ann");
         },
         "POST", "/v1/mobile/customers", Json{{"firstName", "Ann"}, {"phoneNumber", "+3725550000"}}},
        {"updateCustomer", [&] { runTask(CustomerRepository::updateCustomer(renamed)); }, "PUT",
         "/v1/mobile/customers", Json{{"id", 2}, {"firstName", "Peeter"}, {"lastName", "Puu-Pärn"}}},
    });
}

// Answers that are not the plain record: each repository reads them as its
// callers expect, or fails with a type error where the shape is wrong.
TEST_F(RepositoriesTest, AnswersOfOtherShapesReadAsTheCallsPromise) {
    signIn();
    // The least a shift needs for this test; its id, 7, tells it from the second shift, 8, in the
    // row with two.
    const Json shift = {{"id", 7}, {"branchId", 1}, {"sessionBusinessEntities", Json::array()}};
    struct Case {
        const char* name;
        QByteArray method;
        // Relative to the API base, so without the /v1/mobile that the targets in the other tests
        // begin with.
        QString path;
        SimReply reply;
        std::function<void()> check;
    };
    // Not all repositories are equally strict. Tables given as an object read as an empty list,
    // while ingredients, the menu and expense categories throw JsonReadError when the outer shape
    // is wrong. Of two open shifts the first one counts, and an empty body for a report or an
    // order update gives an empty optional.
    const Case cases[] = {
        {"tables as an object", "GET", "/tables", SimReply::json({{"item1", Json::array()}}),
         [] { EXPECT_TRUE(runTask(UserBranchRepository::getTables(1)).empty()); }},
        {"ingredients as an empty array", "GET", "/ingredients", SimReply::json(Json::array()),
         [] { EXPECT_TRUE(runTask(IngredientRepository::getIngredients(1)).empty()); }},
        {"ingredients as a page", "GET", "/ingredients", SimReply::json({{"item1", Json::array()}}),
         [] { EXPECT_THROW(runTask(IngredientRepository::getIngredients(1)), JsonReadError); }},
        {"menu as an object", "GET", "/menu", SimReply::json(Json::object()),
         [] { EXPECT_THROW(runTask(OrdersRepository::getMenu(1)), JsonReadError); }},
        {"no open shift", "GET", "/sessions", SimReply::json(Json::array()),
         [] { EXPECT_FALSE(runTask(CashDeskRepository::getSession(1))); }},
        {"two open shifts", "GET", "/sessions", SimReply::json(Json::array({shift, {{"id", 8}}})),
         [] { EXPECT_EQ(runTask(CashDeskRepository::getSession(1))->id, 7); }},
        {"final report with an empty body", "GET", "/sessions/final-report/10/2", SimReply::empty(),
         [] { EXPECT_FALSE(runTask(CashDeskRepository::fetchFinalReport(10, 2))); }},
        {"order update with an empty body", "PATCH", "/orders/5", SimReply::empty(),
         [] {
             // The update itself is ordinary. With an empty answer there is no order to return, so
             // the caller gets an empty optional and no error.
             UpdateOrderDto update;
             update.note = "x";
             EXPECT_FALSE(runTask(OrdersRepository::updateOrder(5, update)));
         }},
        {"expense categories as a bare array", "GET", "/expense-categories", SimReply::json(Json::array()),
         [] { EXPECT_THROW(runTask(TransactionRepository::getExpense()), JsonReadError); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The injected reply takes the place of the route's own answer, so it has to be set before
        // the check makes its call.
        sim.injectFault(c.method, c.path, RestServer::Fault::Reply, c.reply);
        c.check();
        // Removed after each case, so that a reply the check did not use up cannot answer the next
        // case; two of them share the path /ingredients.
        sim.clearFaults();
    }

    // Refusals from the sim's own routes reach the caller with their bodies.
    auto noPermission = failureOf(AuthRepository::switchUser("4444", 4));
    // Ends the test if the call went through after all, since the optional error is dereferenced
    // next.
    ASSERT_TRUE(noPermission);
    EXPECT_EQ(noPermission->statusCode(), 403);
    // This refusal is a bare JSON string, while the one for a wrong password is an object with a
    // message; body() must hand on either shape as it came.
    EXPECT_EQ(noPermission->body(), Json("no_permission"));
    LoginModel wrong;
    wrong.username = "demo@quorvel.test";
    wrong.password = "wrong";
    auto refused = failureOf(AuthRepository::logIn(wrong));
    ASSERT_TRUE(refused);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(refused->body(), (Json{{"message", "wrong_credentials"}}));
}

} // namespace
