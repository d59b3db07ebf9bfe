/*
 * Pins the order rules to worked cases: the button and swipes an order gets, receipt permissions,
 * deadline checks, amounts, the search text, the grouping and merging of lines, and the JSON
 * bodies for creating and updating an order. Small builders make a minimal record, and each test
 * then changes just the fields its rule depends on, by assignment or through copyWith. The time
 * checks read a clock shared through DateTime, so a FixedClock must be alive while they run. The
 * update tests compare an edited order with a baseline, because the body is the difference between
 * the two.
 */
#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"
#include "models/order/entered_amount.h"
#include "models/order/order_filter_model.h"
#include "models/order/tab_label_model.h"

#include <gtest/gtest.h>

using namespace OrderModelExtension;
using B = ButtonStatus;
using S = SliderActionStatus;

namespace {

// Dereferences the parse result without a check, so the text must be a valid date and time. A
// trailing Z gives a UTC value, which the deadline case in the update test relies on.
DateTime at(const char* text) {
    return *DateTime::tryParse(text);
}

// Pins the DateTime clock to one instant for the lifetime of the object, so a test chooses "now"
// by opening a scope.
struct FixedClock {
    explicit FixedClock(const char* now) {
        // The instant is worked out once and captured by value. The lambda outlives the
        // constructor, so it must not refer to t or now.
        const auto t = at(now).microsecondsSinceEpoch();
        DateTime::setClock([t] { return t; });
    }
    // Passes nullptr whichever clock was set before. Closing an inner scope therefore does not put
    // an outer FixedClock's time back.
    ~FixedClock() { DateTime::setClock(nullptr); }
};

// The arguments run product, course, position within the course, so line(4, 1, 1) is product 4 as
// the second line of course 1. All are plain integers, so swapped arguments still compile.
OrderProductModel line(std::int64_t productId, std::int64_t group, std::int64_t index,
                       std::int64_t quantity = 1) {
    OrderProductModel l;
    l.productId = productId;
    l.groupIndex = group;
    l.productIndex = index;
    l.quantity = quantity;
    return l;
}

// A false flag leaves its field at the default, so each combination stands for details that are
// filled in only partly.
DeliveryDetails details(bool courier, bool zone, bool address) {
    DeliveryDetails d;
    if (courier)
        d.courierId = 1;
    if (zone)
        d.deliveryZoneId = 2;
    if (address)
        d.deliveryAddress = "Main St 1";
    return d;
}

// The method id goes into both the payment row and the nested method record, which keeps the two
// in agreement. The name exists only in the nested record.
OrderPaymentModel payment(std::int64_t methodId, const std::string& name, double amount = 1) {
    OrderPaymentModel p;
    p.paymentMethodId = methodId;
    p.amount = amount;
    p.paymentMethod = PaymentMethodsModel{.id = methodId, .name = name};
    return p;
}

// The id 7 is fixed and shows up again in the expected search text. Called with a status alone, it
// gives an unpaid pick-up order on no named platform.
OrderPostDto order(OrderStatus status, OrderType type = OrderType::PickUp,
                   PaymentStatus paid = PaymentStatus::UnPaid, const std::string& platform = "UnDefined") {
    OrderPostDto o;
    o.id = 7;
    o.orderStatus = status;
    o.type = type;
    o.paymentStatus = paid;
    o.platformType = platform;
    return o;
}

} // namespace

// Each row feeds one order to buttonStatus and endActionButtons, which are checked apart because
// they can disagree. A Ready, unpaid Bolt delivery without details has the PAY button, but its
// last swipe is DELIVERY_DETAILS.
TEST(OrderRules, CardActionsByStatusTypePlatformDeliveryAndPayment) {
    using O = OrderStatus;
    using T = OrderType;
    using P = PaymentStatus;
    struct Case {
        O status;
        T type;
        const char* platform;
        int delivery; // 0 none, 1 courier+zone, 2 complete
        P paid;
        B button;
        // Compared as a vector, so the order of the swipes is part of the rule and not just which
        // ones are present.
        std::vector<S> swipes;
    };
    // The expected swipes for InDelivery, None, Delivered, Completed, Rejected and Canceled. The
    // button still has a value in those states, so an empty swipe list does not imply a missing
    // button.
    const std::vector<S> none;
    // Neighbouring rows differ in few inputs to show what decides the result. For a Ready, unpaid
    // delivery on "UnDefined", complete details give PICKED_UP, while a missing address gives
    // ATTACH_DELIVERY_DETAILS. For Ready pick-up, payment alone moves the button from PAY to
    // PICKED_UP.
    const Case cases[] = {
        {O::InPreparation,
         T::PickUp,
         "UnDefined",
         0,
         P::UnPaid,
         B::READY,
         {S::CANCEL, S::PRINT, S::EDIT, S::REDY}},
        {O::New, T::Delivery, "Wolt", 0, P::Paid, B::APPROVE, {S::REJECT, S::ACCEPT}},
        {O::Accepted, T::DineIn, "UnDefined", 0, P::UnPaid, B::COOK, {S::CANCEL, S::PRINT, S::EDIT, S::COOK}},
        {O::Ready,
         T::Delivery,
         "UnDefined",
         2,
         P::UnPaid,
         B::PICKED_UP,
         {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP}},
        {O::Ready,
         T::Delivery,
         "UnDefined",
         1,
         P::UnPaid,
         B::ATTACH_DELIVERY_DETAILS,
         {S::CANCEL, S::PRINT, S::EDIT, S::DELIVERY_DETAILS}},
        {O::InDelivery, T::Delivery, "Bolt", 0, P::UnPaid, B::DELIVERED, none},
        {O::Ready,
         T::Delivery,
         "Bolt",
         0,
         P::UnPaid,
         B::PAY,
         {S::CANCEL, S::PRINT, S::EDIT, S::DELIVERY_DETAILS}},
        {O::Ready,
         T::Delivery,
         "Bolt",
         2,
         P::Paid,
         B::PICKED_UP,
         {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP}},
        {O::Ready, T::PickUp, "UnDefined", 0, P::UnPaid, B::PAY, {S::CANCEL, S::PRINT, S::EDIT, S::PAY}},
        {O::Ready,
         T::PickUp,
         "UnDefined",
         0,
         P::Paid,
         B::PICKED_UP,
         {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP}},
        {O::Ready,
         T::Quick,
         "UnDefined",
         0,
         P::Refunded,
         B::READY,
         {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP}},
        {O::Ready,
         T::Delivery,
         "wolt",
         2,
         P::UnPaid,
         B::PICKED_UP,
         {S::CANCEL, S::PRINT, S::EDIT, S::PICKED_UP}},
        {O::None, T::Delivery, "UnDefined", 0, P::UnPaid, B::PAY, none},
        {O::Delivered, T::Delivery, "UnDefined", 2, P::Paid, B::PICKED_UP, none},
        {O::Completed, T::PickUp, "UnDefined", 0, P::Paid, B::PICKED_UP, none},
        {O::Rejected, T::PickUp, "UnDefined", 0, P::Refunded, B::READY, none},
        {O::Canceled, T::Delivery, "Wolt", 0, P::UnPaid, B::DELIVERED, none},
    };
    for (const auto& c : cases) {
        auto o = order(c.status, c.type, c.paid, c.platform);
        // With 0 the field is left untouched instead of being set to an empty DeliveryDetails.
        // With 1 the courier and zone are set but the address is not.
        if (c.delivery)
            o.deliveryDetails = details(true, true, c.delivery == 2);
        // Adds the start of the order's text to a failure message, which tells the table rows
        // apart.
        SCOPED_TRACE(toText(o).substr(0, 200));
        EXPECT_EQ(buttonStatus(o), c.button);
        EXPECT_EQ(endActionButtons(o), c.swipes);
    }
}

// Starts with a Ready delivery whose address is missing: incomplete details do not hold back
// either receipt.
TEST(OrderRules, ReceiptPermissions) {
    auto ready = order(OrderStatus::Ready, OrderType::Delivery);
    ready.deliveryDetails = details(true, true, false);
    EXPECT_TRUE(canPrintCustomerReceipt(ready));
    EXPECT_TRUE(canPrintKitchenReceipt(ready));

    // The Wolt Drive address is the only field that differs from a plain order in preparation, so
    // it is what refuses both receipts. The same order in status New may print the kitchen receipt
    // again.
    auto woltDrive = order(OrderStatus::InPreparation);
    woltDrive.woltDriveAddress = "Somewhere 1";
    EXPECT_FALSE(canPrintCustomerReceipt(woltDrive));
    EXPECT_FALSE(canPrintKitchenReceipt(woltDrive));
    EXPECT_TRUE(
        canPrintKitchenReceipt(copyWith(woltDrive, set(&OrderPostDto::orderStatus, OrderStatus::New))));

    EXPECT_TRUE(canPrintKitchenReceipt(order(OrderStatus::None)));
    EXPECT_TRUE(canPrintCustomerReceipt(
        order(OrderStatus::Ready, OrderType::Delivery, PaymentStatus::UnPaid, "Bolt")));

    // One "Online" payment row on a paid order counts as online payment. Two such rows turn both
    // answers to false, so the check is not simply whether some row is online.
    auto paidOnline = order(OrderStatus::Ready, OrderType::PickUp, PaymentStatus::Paid);
    paidOnline.orderPaymentMethods = ImmList<OrderPaymentModel>({payment(3, "Online")});
    EXPECT_TRUE(hasOnlinePaymentMethod(paidOnline));
    EXPECT_TRUE(canPrintCustomerReceipt(paidOnline));
    paidOnline.orderPaymentMethods = ImmList<OrderPaymentModel>({payment(3, "Online"), payment(4, "Online")});
    EXPECT_FALSE(hasOnlinePaymentMethod(paidOnline));
    EXPECT_FALSE(canPrintCustomerReceipt(paidOnline));
}

// Walks each time rule across its limit. The clock and the deadlines are written in the same form,
// so what counts is the distance between them.
TEST(OrderRules, DeadlinesAsapAndToday) {
    FixedClock clock("2024-03-10T12:00:00");
    auto web = order(OrderStatus::New);
    web.mode = OrderMode::Online;
    EXPECT_TRUE(isAsap(web)); // no deadline
    web.deadline = at("2024-03-10T13:00:00");
    EXPECT_FALSE(isAsap(web)); // exactly one hour ahead
    // This is 59 minutes 59 seconds ahead. Together with the case above it fixes the limit: under
    // one hour is ASAP, a full hour is not.
    web.deadline = at("2024-03-10T12:59:59");
    EXPECT_TRUE(isAsap(web));
    EXPECT_FALSE(isAsap(order(OrderStatus::New))); // offline orders never

    // The mode is not set to Online here, unlike in the web order, so the platform is enough to
    // make a close deadline count as ASAP.
    auto wolt = order(OrderStatus::New, OrderType::Delivery, PaymentStatus::Paid, "Wolt");
    wolt.deadline = at("2024-03-10T12:10:00");
    EXPECT_TRUE(isAsap(wolt));
    // The preorder time takes the place of the deadline: 18:00 is six hours ahead, so the deadline
    // ten minutes away no longer matters. On a Bolt order the same field is ignored and the
    // deadline is returned.
    wolt.woltPreorderTime = at("2024-03-10T18:00:00");
    EXPECT_FALSE(isAsap(wolt));
    EXPECT_EQ(deadlineDateTime(wolt), wolt.woltPreorderTime);
    EXPECT_EQ(deadlineDateTime(copyWith(wolt, set(&OrderPostDto::platformType, std::string("Bolt")))),
              wolt.deadline);

    // "Today" is measured in minutes until the deadline, not by calendar date. The deadline lies
    // on the next date throughout, yet it counts as today once it is 120 minutes away or less.
    auto scheduled = order(OrderStatus::Accepted);
    scheduled.deadline = at("2024-03-11T00:30:00");
    EXPECT_FALSE(isDeadlineToday(scheduled)); // 750 minutes ahead
    {
        FixedClock late("2024-03-10T23:00:00");
        EXPECT_TRUE(isDeadlineToday(scheduled)); // 90 minutes
    }
    {
        FixedClock evening("2024-03-10T22:00:00");
        EXPECT_FALSE(isDeadlineToday(scheduled)); // 150 minutes
    }
    {
        // From 22:29:01 to 00:30:00 is 2 hours and 59 seconds. Whole minutes are compared, so the
        // seconds are cut off and the limit still holds.
        FixedClock almost("2024-03-10T22:29:01");
        EXPECT_TRUE(isDeadlineToday(scheduled)); // 120 min 59 s counts as 120
    }
    // An order without a deadline counts as due today.
    EXPECT_TRUE(isDeadlineToday(order(OrderStatus::Accepted)));

    auto autoNew = order(OrderStatus::New);
    autoNew.deadline = at("2024-03-10T13:00:00");
    EXPECT_FALSE(isAutoUpdateNewOrder(autoNew)); // cooking time 0
    autoNew.cookingTime = 15;
    EXPECT_TRUE(isAutoUpdateNewOrder(autoNew));
}

// Covers the amount to pay, the distinct payment methods and the text that the order search
// matches against.
TEST(OrderRules, AmountsPaymentsAndSearch) {
    auto o = order(OrderStatus::Ready);
    o.totalPrice = 0.3;
    o.discount = 0.1;
    // Binary doubles would give slightly less than 0.2 for 0.3 - 0.1. Comparing with a parsed
    // Decimal demands the exact result.
    EXPECT_EQ(toPay(o), Decimal::parse("0.2"));
    o.orderPaymentMethods =
        ImmList<OrderPaymentModel>({payment(1, "Cash", 1), payment(2, "Card"), payment(1, "Cash", 5)});
    const auto unique = uniquePaymentMethods(o);
    ASSERT_EQ(unique.size(), 2u);
    // The first Cash row wins and later ones are dropped, not added: the amount is 1, neither 5
    // nor 6.
    EXPECT_EQ(unique[0].amount, 1.0);

    // Missing values keep their place as empty fields, so there are always 17 fields and 16
    // separators here. The id 7 is the fifth field and the order type, in lower case, is the
    // sixth.
    const auto bare = orderSearchString(order(OrderStatus::Ready));
    EXPECT_EQ(std::count(bare.begin(), bare.end(), '|'), 16);
    EXPECT_EQ(bare, "||||7|pickup|||0.0||||||||");

    // The client name is stored in lower case twice, with and without its space, so either way of
    // typing it is found.
    o.clientName = "Mari Maasikas";
    o.change = 2.5;
    // Cyrillic letters make sure that lowering the case is not limited to ASCII. The customer's
    // first and last names are joined without a space.
    o.customer = CustomerUserModel{.firstName = "ЮЛИЯ", .lastName = "Tamm"};
    const auto s = orderSearchString(o);
    // The separators on both sides make the match cover a whole field, not a part of a longer one.
    EXPECT_NE(s.find("|mari maasikas|"), std::string::npos);
    EXPECT_NE(s.find("|marimaasikas|"), std::string::npos);
    EXPECT_NE(s.find("|юлияtamm|"), std::string::npos);
    EXPECT_NE(s.find("|2.5|"), std::string::npos);
}

// Uses one plain line, one both new and edited, and one deleted, listed in reverse so that results
// depending on list order show up.
TEST(OrderRules, LineListsAndChangeDetection) {
    auto a = order(OrderStatus::Accepted);
    auto l1 = line(1, 0, 0), l2 = line(2, 0, 1), l3 = line(3, 1, 0);
    l2.isNew = true;
    l2.isEdited = true;
    l3.isDeleted = true;
    a.orderProducts = ImmList<OrderProductModel>({l3, l2, l1});
    // The line that is new and edited is counted once here, although it appears in both of the
    // narrower lists below.
    EXPECT_EQ(changedProducts(a).size(), 2u);
    EXPECT_EQ(newProducts(a).size(), 1u);
    EXPECT_EQ(editedProducts(a).size(), 1u);
    EXPECT_EQ(deletedProducts(a).size(), 1u);
    EXPECT_EQ(notDeletedProducts(a).front().productId, 2); // keeps the order of the list
    EXPECT_EQ(products(a).size(), 1u);

    auto b = copyWith(a, set(&OrderPostDto::orderProducts, ImmList<OrderProductModel>({l1, l2, l3})));
    EXPECT_FALSE(isOrderChanged(a, b)); // same courses, other list order
    // The note is not among the fields that make an order count as changed, while the cooking time
    // and a line's quantity are.
    EXPECT_FALSE(isOrderChanged(a, copyWith(a, set(&OrderPostDto::note, std::string("x")))));
    EXPECT_TRUE(isOrderChanged(a, copyWith(a, set(&OrderPostDto::cookingTime, std::int64_t{5}))));
    auto more = l1;
    more.quantity = 2;
    EXPECT_TRUE(isOrderChanged(
        a, copyWith(a, set(&OrderPostDto::orderProducts, ImmList<OrderProductModel>({l3, l2, more})))));
}

// Lines are sorted by course and then by position. Course 0 becomes products 3 and 2, course 1
// becomes 1 and 4, whatever order they came in.
TEST(ProductGroups, GroupsByCourseAndMerges) {
    const ImmList<OrderProductModel> lines({line(1, 1, 0), line(2, 0, 1), line(3, 0, 0), line(4, 1, 1)});
    const auto groups = productListToGroups(lines);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].orderProducts[0].productId, 3);
    EXPECT_EQ(groups[0].orderProducts[1].productId, 2);
    EXPECT_EQ(groups[1].orderProducts[1].productId, 4);

    // Courses -2, 0 and 5 give three groups and no empty ones in between. A group's place in the
    // result is therefore not its course number, which has to be read from its lines.
    const auto gaps =
        productListToGroups(ImmList<OrderProductModel>({line(1, 5, 0), line(2, 0, 0), line(3, -2, 0)}));
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[0].orderProducts[0].groupIndex, -2);
    EXPECT_EQ(gaps[2].orderProducts[0].groupIndex, 5);
    EXPECT_TRUE(productListToGroups({}).empty());

    // A single default option is enough to make this line differ from the plain lines of product
    // 9.
    auto first = line(9, 0, 0, 1);
    first.options = ImmList<ProductOptionDto>({ProductOptionDto{}});
    // The result follows course and position, so the line with the option comes first, then
    // product 5, then the plain product 9. That one stands at its course 0 place with quantity 2
    // and takes in the 3 from course 1, giving 5.
    const auto merged =
        mergeProducts(ImmList<OrderProductModel>({line(9, 1, 0, 3), line(5, 0, 1), first, line(9, 0, 2, 2)}));
    // Only equal lines fold: the line with an option stays apart from the plain ones of its product.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].productId, 9);
    EXPECT_EQ(merged[0].quantity, 1);
    EXPECT_EQ(merged[0].options.size(), 1u);
    EXPECT_EQ(merged[1].productId, 5);
    EXPECT_EQ(merged[2].productId, 9);
    EXPECT_EQ(merged[2].quantity, 5);
    EXPECT_TRUE(merged[2].options.empty());
}

// The first result equals (9.5 - 8) × 2: the line's own discounted price less the product's
// discounted price, for two pieces. With both of those absent it equals (10 - 8.2) × 2 = 3.6, from
// the total price and the price.
TEST(ProductGroups, WoltLineAmount) {
    ProductDto product;
    product.woltDetails = WoltDetailsDto{.discountedPrice = 8, .totalPrice = 10, .price = 8.2};
    auto l = line(1, 0, 0, 2);
    l.product = product;
    l.woltDiscountedPrice = 9.5;
    EXPECT_EQ(OrderProductModelExtension::totalWithOpTaxtionsAndWoltDiscount(l), Decimal(3));
    l.woltDiscountedPrice.reset();
    product.woltDetails = WoltDetailsDto{.totalPrice = 10, .price = 8.2};
    l.product = product;
    EXPECT_EQ(OrderProductModelExtension::totalWithOpTaxtionsAndWoltDiscount(l), Decimal::parse("3.6"));
}

// A customer id of -1 stands for no customer and must not reach the body, while a real id such as
// 12 does.
TEST(OrderBodies, CreateBodyDropsNoCustomerMarker) {
    auto o = order(OrderStatus::None);
    o.customerId = -1;
    o.orderProducts = ImmList<OrderProductModel>({line(1, 0, 0)});
    const auto dto = OrderPostDtoHelper::toCreateOrderDto(o);
    // Asks for the same list, not merely an equal one, so building the body must not rebuild the
    // lines.
    EXPECT_TRUE(dto.orderProducts.isSameList(o.orderProducts));
    const Json j = recordToJson(dto);
    EXPECT_FALSE(j.contains("customerId"));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    // Pins the key order as well as the selection: fields without a value are left out instead of
    // being written as null.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"type", "mode", "platformType", "cookingTime", "totalPrice",
                                        "discount", "change", "orderStatus", "paymentStatus", "orderProducts",
                                        "orderPaymentMethods", "useBonuses", "isReadyMode"}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(toText(dto).rfind("CreateOrderDto(type: ", 0), 0u);
    o.customerId = 12;
    EXPECT_EQ(recordToJson(OrderPostDtoHelper::toCreateOrderDto(o))["customerId"], 12);
}

// Each case edits a copy of one baseline. An untouched field is null in the body, while a changed
// one is wrapped as {"value": ...}, which lets a cleared field, {"value": null}, be told from an
// untouched one.
TEST(OrderBodies, UpdateBodyCarriesOnlyWhatChanged) {
    auto before = order(OrderStatus::Accepted);
    before.orderProducts = ImmList<OrderProductModel>({line(1, 0, 0)});
    before.note = "ring twice";
    before.customerId = 5;
    before.deadline = at("2024-03-10T12:00:00Z");
    const auto body = [&](const OrderPostDto& edited) {
        return UpdateModelExtension::toUpdateJson(toUpdateOrderDto(edited, before));
    };
    // Reduces a body to "key=value" for the entries that are not null, so an empty result means
    // nothing would be updated.
    const auto nonNull = [](const Json& j) {
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!it.value().is_null())
                keys.push_back(it.key() + "=" + it.value().dump());
        return keys;
    };
    using V = std::vector<std::string>;

    const Json unchanged = body(before);
    // The 19 keys are present even when nothing has changed; only their values are null.
    EXPECT_EQ(unchanged.size(), 19u);
    EXPECT_TRUE(nonNull(unchanged).empty());

    EXPECT_EQ(nonNull(body(copyWith(before, set(&OrderPostDto::discount, 1.5)))),
              V{"discount={\"value\":1.5}"});
    // An empty string is a change and is sent, while an absent note counts as untouched. Clearing
    // a note therefore takes an empty string.
    EXPECT_EQ(nonNull(body(copyWith(before, set(&OrderPostDto::note, std::string())))),
              V{"note={\"value\":\"\"}"});
    EXPECT_TRUE(nonNull(body(copyWith(before, set(&OrderPostDto::note, std::nullopt)))).empty());
    // The marker -1 becomes a wrapped null, which detaches the customer from the order.
    EXPECT_EQ(nonNull(body(copyWith(before, set(&OrderPostDto::customerId, std::int64_t{-1})))),
              V{"customerId={\"value\":null}"});
    EXPECT_EQ(nonNull(body(copyWith(before, set(&OrderPostDto::orderStatus, OrderStatus::InPreparation)))),
              V{"orderStatus={\"value\":\"InPreparation\"}"});

    // A replaced but equal line list travels whole; an emptied one not at all.
    const auto replacedLines =
        nonNull(body(copyWith(before, set(&OrderPostDto::orderProducts, before.orderProducts.toVector()))));
    ASSERT_EQ(replacedLines.size(), 1u);
    // Only the start is compared, so the remaining fields of a line can grow without touching this
    // test.
    EXPECT_EQ(replacedLines[0].rfind("orderProducts={\"value\":[{\"productId\":1", 0), 0u);
    EXPECT_TRUE(
        nonNull(body(copyWith(before, set(&OrderPostDto::orderProducts,
                                          ImmList<OrderProductModel>(std::vector<OrderProductModel>{})))))
            .empty());

    // Courier and address without a zone are sent as a wrapped null. Courier and zone without an
    // address are sent as they are, with the address left out.
    EXPECT_EQ(
        nonNull(body(copyWith(before, set(&OrderPostDto::deliveryDetails, details(true, false, true))))),
        V{"deliveryDetails={\"value\":null}"});
    EXPECT_EQ(
        nonNull(body(copyWith(before, set(&OrderPostDto::deliveryDetails, details(true, true, false))))),
        V{"deliveryDetails={\"value\":{\"courierId\":1,\"deliveryZoneId\":2}}"});

    // Same instant, local instead of UTC: a change.
    EXPECT_EQ(nonNull(body(copyWith(before, set(&OrderPostDto::deadline, before.deadline->toLocal())))),
              V{"deadline={\"value\":\"2024-03-10T14:00:00.000\"}"});

    // This baseline has a pickUpEta, so the shared body helper, bound to the other baseline,
    // cannot be used. The edited order has none, and the body carries the baseline's value,
    // written with a space and microseconds.
    auto withEta = copyWith(before, set(&OrderPostDto::pickUpEta, at("2024-03-10T12:30:00.000250Z")));
    EXPECT_EQ(nonNull(UpdateModelExtension::toUpdateJson(
                  toUpdateOrderDto(copyWith(withEta, set(&OrderPostDto::pickUpEta, std::nullopt)), withEta))),
              V{"pickUpEta={\"value\":\"2024-03-10 12:30:00.000250Z\"}"});

    const Json keysInOrder = unchanged;
    std::vector<std::string> keys;
    for (auto it = keysInOrder.begin(); it != keysInOrder.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (V{"type", "useBonuses", "totalPrice", "table", "reason", "paymentStatus", "orderProducts",
                 "orderPaymentMethods", "note", "discount", "deliveryDetails", "customerId", "deadline",
                 "cookingTime", "clientName", "change", "orderStatus", "businessEntityId", "pickUpEta"}));
}

// In the query a filter set to ALL is left out, and so is ALL_ORDERS. The default filter therefore
// sends the board type alone, and the second case sends everything but that.
TEST(ScreenRecords, FilterQueryEnteredAmountAndTabLabel) {
    using Q = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(OrderFilterModelHelper::toFilterJson(OrderFilterModel{}), (Q{{"boardOrderType", "MY_ORDERS"}}));
    EXPECT_EQ(OrderFilterModelHelper::toFilterJson(
                  OrderFilterModel{BoardOrderType::ALL_ORDERS, PlatformFilterType::WOLT,
                                   PaymentStatusFilterType::UNPAID, ModeFilterType::ONLINE}),
              (Q{{"platformTypes", "WOLT"}, {"paymentStatus", "UNPAID"}, {"mode", "ONLINE"}}));
    // The record's own JSON is a different form from the query: it has other key names and writes
    // the ALL values too.
    EXPECT_EQ(
        recordToJson(OrderFilterModel{}).dump(),
        R"({"boardFilterType":"MY_ORDERS","platformFilterType":"ALL","paymentStatusFilterType":"ALL","modeFilterType":"ALL"})");

    // Changing one field must make the records unequal, so the edited flag and the tab status both
    // take part in equality.
    const EnteredAmount key{PaymentMethodsModel{.id = 1, .name = "Cash"}, -1, false};
    EXPECT_NE(key, copyWith(key, set(&EnteredAmount::isEdited, true)));
    const TabLabelModel tab{"orderTabs.pay", OrderTabBarType::PAY, OrderTabStatus::Pending};
    EXPECT_NE(tab, copyWith(tab, set(&TabLabelModel::status, OrderTabStatus::Done)));
}
