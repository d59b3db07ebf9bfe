/*
 * Turns order operations into backend requests, and printing and drawer commands into links for a
 * companion application. A backend method builds a query, awaits ApiClient and, where it returns
 * data, passes the body to a response reader; a body of the wrong shape throws, except in
 * updateOrder, which then returns no order. The companion methods report failure as false instead.
 * The state kept here is the replaceable device id source, used by both create methods, and two
 * relation lists built on first use.
 */
#include "http/repositories/orders_repository.h"

#include "http/api_client.h"
#include "http/http_log.h"
#include "http/interceptors/retry_interceptor.h"
#include "http/repositories/response_readers.h"
#include "services/companion_launcher.h"
#include "utils/storage_utils.h"

#include <QDebug>

namespace {

// Holds the one source that uniqueIdQuery calls and setDeviceIdSource replaces. As a
// function-local static it is built on first use, so it is ready even if called during the
// start-up of other globals.
std::function<QString()>& deviceIdSource() {
    static std::function<QString()> source = [] { return StorageUtils::getDeviceId(); };
    return source;
}

// Repeats the order id as decimal text in a header, for requests that read or change one existing
// order; the creates have no id yet and do not use it.
HttpHeaders orderIdHeader(std::int64_t orderId) {
    HttpHeaders headers;
    headers.set("order-id", QByteArray::number(orderId));
    return headers;
}

// Asks the source again on each create, so an id that becomes known later is picked up. The source
// is tested first because calling an empty std::function throws; an empty source and an empty id
// both send "uniqueId" as null.
Json uniqueIdQuery() {
    const QString deviceId = deviceIdSource() ? deviceIdSource()() : QString();
    return {{"uniqueId", deviceId.isEmpty() ? Json(nullptr) : Json(deviceId.toStdString())}};
}

// A create settles a lost answer itself (see OrderCreation): no connectivity re-send.
Json createExtra() {
    return {{request_marks::noConnectivityResend, true}};
}

// Converts to local time before formatting. At UTC+2, for example, 22:30 UTC is 00:30 on the next
// day, so without the conversion the history range could start or end on the wrong date.
std::string historyDate(const DateTime& date) {
    return date.toLocal().toDisplayString();
}

// As the board names an order: "id - daily number", as far as the record gives them.
QString unreadableOrderName(const Json& element) {
    // Must not throw itself, since it describes a record that has already failed to read. A
    // non-object element, a missing key and a value that is no integer each give "?": {"id": 512,
    // "dailyNumber": "7"} becomes "512 - ?", because "7" is a string.
    const auto number = [&element](const char* key) {
        const auto it = element.is_object() ? element.find(key) : element.end();
        return it != element.end() && it->is_number_integer() ? QString::number(it->get<std::int64_t>())
                                                              : QStringLiteral("?");
    };
    return number("id") + QStringLiteral(" - ") + number("dailyNumber");
}

// The companion application acts with the session's access token, so the URL
// carries it: it goes to the launcher and nowhere else (no log, no error text).
QCoro::Task<bool> handToCompanion(QString pathAfterToken) {
    // The whole hand-off sits inside the try, so that a failure to read the token or to launch
    // becomes false, which printOrder and openDrawer pass on to their callers.
    try {
        const auto token = co_await StorageUtils::getMainAccessToken();
        const QString link = QStringLiteral("quorvel://") + token.value_or(QString()) + pathAfterToken;
        const bool opened = co_await CompanionLauncher::instance().launch(link);
        if (!opened)
            qCWarning(lcHttp) << "the companion application could not be started";
        co_return opened;
    } catch (const std::exception& e) {
        qCWarning(lcHttp) << "hand-off to the companion application failed:" << e.what();
    }
    co_return false;
}

} // namespace

// Takes effect from the next create, as the source is called per request. Passing an empty
// function is allowed and makes the creates send a null "uniqueId".
void OrdersRepository::setDeviceIdSource(std::function<QString()> source) {
    deviceIdSource() = std::move(source);
}

// Built once and returned by reference, valid for the rest of the program. orderListRelations
// looks up "WoltOrderDetails" in it by exact text, so renaming or removing that entry also changes
// the list query.
const Json& OrdersRepository::orderRelations() {
    static const Json relations = {"DeliveryDetails",
                                   "OrderProductOptions.Option.Taxes",
                                   "OrderPaymentMethods.paymentMethod",
                                   "Customer",
                                   "OrderProducts.Product.Taxes",
                                   "Table.table",
                                   "BoltOrderDetails",
                                   "WoltOrderDetails",
                                   "UpdatedUser",
                                   "OrderProducts.Product.WoltDetails",
                                   "WoltDriveDetails"};
    return relations;
}

const Json& OrdersRepository::orderListRelations() {
    // Works on a copy, so orderRelations stays as it is. The entry is replaced in place, which
    // keeps the length and the order of the others; if no entry matched, the list would go out
    // without "CreatedUser" and nothing would report it.
    static const Json relations = [] {
        Json list = orderRelations();
        for (auto& relation : list)
            if (relation == "WoltOrderDetails")
                relation = "CreatedUser";
        return list;
    }();
    return relations;
}

QCoro::Task<OrderPostDto> OrdersRepository::getOrderById(std::int64_t orderId) {
    auto call = ApiClient::instance().get(
        QStringLiteral("/orders/%1").arg(orderId),
        {.query = Json{{"fields", orderRelations()}}, .headers = orderIdHeader(orderId)});
    const ApiResponse response = co_await call;
    co_return response_readers::record<OrderPostDto>(response.data);
}

QCoro::Task<ImmList<OrderPostDto>> OrdersRepository::getOrders(std::int64_t branchId, OrderFilterModel filter,
                                                               OrderStatus status,
                                                               std::function<void(QString)> onUnreadable) {
    // The single status is wrapped in an array, because the query key takes a list of statuses.
    Json query = {{"branchId", branchId},
                  {"OrderStatuses", Json::array({enumName(status)})},
                  {"fields", orderListRelations()}};
    // Filter entries are written after the fixed ones, so an entry with the same key, such as
    // "branchId", would replace the value set above.
    for (const auto& [key, value] : OrderFilterModelHelper::toFilterJson(filter))
        query[key] = value;
    auto call = ApiClient::instance().get("/orders", {.query = std::move(query)});
    const ApiResponse response = co_await call;
    // Capturing the callback by reference works because readableItems calls the lambda before it
    // returns, while the parameter still lives in the coroutine frame.
    co_return response_readers::readableItems<OrderPostDto>(
        response.data, [&onUnreadable](const Json& element, const JsonReadError& error) {
            qWarning() << "an order of the list could not be read:" << error.what();
            // The default argument is an empty function, and calling that would throw and abort
            // the rest of the list.
            if (onUnreadable)
                onUnreadable(unreadableOrderName(element));
        });
}

// The device id goes in the query and the order in the body. The extra mark matters because
// re-sending a POST whose answer was lost could create the order twice.
QCoro::Task<OrderPostDto> OrdersRepository::createOrder(CreateOrderDto order) {
    auto call = ApiClient::instance().post(
        "/orders", {.query = uniqueIdQuery(), .body = recordToJson(order), .extra = createExtra()});
    const ApiResponse response = co_await call;
    co_return response_readers::record<OrderPostDto>(response.data);
}

// Differs from createOrder only in its path; the device id and the re-send mark must be kept on
// both.
QCoro::Task<OrderPostDto> OrdersRepository::createQuickOrder(CreateOrderDto order) {
    auto call = ApiClient::instance().post(
        "/orders/QuickOrder",
        {.query = uniqueIdQuery(), .body = recordToJson(order), .extra = createExtra()});
    const ApiResponse response = co_await call;
    co_return response_readers::record<OrderPostDto>(response.data);
}

QCoro::Task<std::optional<OrderPostDto>>
OrdersRepository::updateOrder(std::int64_t orderId, UpdateOrderDto update, bool sendSocket) {
    auto call = ApiClient::instance().patch(QStringLiteral("/orders/%1").arg(orderId),
                                            {.query = Json{{"sendSocket", sendSocket}},
                                             .body = UpdateModelExtension::toUpdateJson(update),
                                             .headers = orderIdHeader(orderId)});
    // Awaited outside the try below, so a failed request still reaches the caller; only a failure
    // to read the answer is swallowed. An empty result therefore means that the update went
    // through but its order could not be read.
    const ApiResponse response = co_await call;
    std::optional<OrderPostDto> order;
    try {
        order = response_readers::record<OrderPostDto>(response.data);
    } catch (const std::exception&) {
        // The update was made; an answer without a readable order is not a failure.
    }
    co_return order;
}

QCoro::Task<> OrdersRepository::updateOrderStatus(std::int64_t orderId, OrderStatus status,
                                                  std::optional<std::int64_t> boltCookingTime,
                                                  bool sendSocket) {
    // The optional itself is tested, not its number, so a cooking time of 0 is sent as 0 and only
    // an absent one as null.
    Json query = {{"orderId", orderId},
                  {"orderStatus", enumName(status)},
                  {"cookingTime", boltCookingTime ? Json(*boltCookingTime) : Json(nullptr)},
                  {"sendSocket", sendSocket}};
    auto call = ApiClient::instance().put("/orders/UpdateOrderStatus",
                                          {.query = std::move(query), .headers = orderIdHeader(orderId)});
    co_await call;
}

QCoro::Task<> OrdersRepository::updateOrderPaymentStatus(std::int64_t orderId, PaymentStatus status,
                                                         bool sendSocket) {
    // The change travels in the query and the answer is dropped, so unlike updateOrder this hands
    // back no fresh order.
    Json query = {{"orderId", orderId}, {"paymentStatus", enumName(status)}, {"sendSocket", sendSocket}};
    auto call = ApiClient::instance().put("/orders/UpdatePaymentStatus",
                                          {.query = std::move(query), .headers = orderIdHeader(orderId)});
    co_await call;
}

// Three ids of one type: the business entity comes first, then the order, then the user. A swapped
// pair would compile and reassign the wrong order.
QCoro::Task<> OrdersRepository::reassignOrder(std::int64_t businessEntityId, std::int64_t orderId,
                                              std::int64_t userId) {
    Json query = {{"orderId", orderId}, {"userId", userId}, {"businessEntityId", businessEntityId}};
    auto call = ApiClient::instance().put("/orders/ReassignOrder",
                                          {.query = std::move(query), .headers = orderIdHeader(orderId)});
    co_await call;
}

QCoro::Task<ListResponse<OrderHistoryModel>>
OrdersRepository::getOrdersHistory(std::int64_t branchId, DateTime startDate, DateTime endDate,
                                   std::optional<OrderStatus> status, std::optional<EmployeeModel> courier,
                                   std::optional<OrderMode> mode, Meta meta) {
    // Absent filters are sent as null. The courier filter needs both a courier and an id in it, so
    // a courier without an id filters like no courier at all; it is matched through
    // "createdUserId". Of the meta, only offset and limit are used.
    Json query = {{"branchId", branchId},
                  {"startDate", historyDate(startDate)},
                  {"endDate", historyDate(endDate)},
                  {"orderStatus", status ? Json(enumName(*status)) : Json(nullptr)},
                  {"createdUserId", courier && courier->id ? Json(*courier->id) : Json(nullptr)},
                  {"mode", mode ? Json(enumName(*mode)) : Json(nullptr)},
                  {"offset", meta.offset},
                  {"limit", meta.limit},
                  // The lines' options, so that a row's total counts them as the entry's details do.
                  {"fields",
                   "orderHistoryProducts.Options,orderHistoryDeliveryDetails,orderHistoryCustomerDetails,"
                   "orderHistoryDetails"}};
    auto call = ApiClient::instance().get("/order-history", {.query = std::move(query)});
    const ApiResponse response = co_await call;
    co_return response_readers::page<OrderHistoryModel>(response.data);
}

// Takes the id of the history entry, which is what the path addresses. It also asks for the
// actions and payment methods, which the list query leaves out.
QCoro::Task<OrderHistoryModel> OrdersRepository::getOrderHystoryById(std::int64_t entryId) {
    auto call = ApiClient::instance().get(
        QStringLiteral("/order-history/%1").arg(entryId),
        {.query = Json{{"fields",
                        "OrderHistoryActions,orderHistoryProducts.Options,orderHistoryPaymentMethods,"
                        "orderHistoryDeliveryDetails,orderHistoryCustomerDetails,orderHistoryDetails"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<OrderHistoryModel>(response.data);
}

QCoro::Task<Json> OrdersRepository::getMenu(std::int64_t branchId) {
    auto call = ApiClient::instance().get(
        "/menu",
        {.query = Json{{"filter.BranchId", branchId},
                       {"fields", "productCategories.connectedProducts.product.taxes,"
                                  "productCategories.connectedProducts.product.productOption,parentGroups,"
                                  "productCategories.connectedProducts.product.woltDetails,"}}});
    const ApiResponse response = co_await call;
    // Since the menu is returned as raw JSON, no record reader checks it; this test lets callers
    // iterate it as an array. The elements themselves are not checked.
    if (!response.data.is_array())
        value_detail::throwKind(response.data, "a list");
    co_return response.data;
}

QCoro::Task<ImmList<StationModel>> OrdersRepository::getStations(std::int64_t branchId) {
    auto call = ApiClient::instance().get("/stations", {.query = Json{{"filter.BranchId", branchId}}});
    const ApiResponse response = co_await call;
    // Reads the full page, then keeps its items and drops the paging data.
    co_return response_readers::page<StationModel>(response.data).item1;
}

QCoro::Task<ImmList<FiscalizationModel>> OrdersRepository::getFiscalization(std::int64_t branchId) {
    auto call = ApiClient::instance().get("/fiscalizationEntities", {.query = Json{{"branchId", branchId}}});
    const ApiResponse response = co_await call;
    co_return response_readers::page<FiscalizationModel>(response.data).item1;
}

QCoro::Task<bool> OrdersRepository::printOrder(bool openDrawer, std::int64_t orderId, bool printCustomer,
                                               bool printKitchen) {
    // With nothing requested, the token is not read and no application is started; true tells the
    // caller there is no failure to report.
    if (!printKitchen && !printCustomer && !openDrawer)
        co_return true;
    // Flags become path segments in a fixed order, with the order id last: drawer and customer
    // receipt for order 42 give "/print/receipt/openDrawer/printCustomer/42".
    QString path = QStringLiteral("/print/receipt/");
    if (openDrawer)
        path += QStringLiteral("openDrawer/");
    if (printKitchen)
        path += QStringLiteral("printKitchen/");
    if (printCustomer)
        path += QStringLiteral("printCustomer/");
    path += QString::number(orderId);
    co_return co_await handToCompanion(path);
}

QCoro::Task<bool> OrdersRepository::openDrawer() {
    co_return co_await handToCompanion(QStringLiteral("/openDrawer"));
}
