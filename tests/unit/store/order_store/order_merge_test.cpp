/*
 * Checks the three-way merge of an order: the base both sides started from, the local copy on this
 * screen and the copy received from the server. A side that differs from the base wins over one
 * that does not, for lines as well as for fields. Where both sides changed the same thing
 * differently, the local value stays and the conflict flag is raised. Line results are compared as
 * strings, field results one by one.
 */
#include "order_store_builders.h"
#include "store/order_store/order_merge.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

OrderProductModel priced(std::int64_t productId, std::int64_t quantity, std::optional<double> manual) {
    auto l = line(productId, quantity);
    l.manualPrice = manual;
    return l;
}

// "id×qty" per line, with "@price" for a hand-set price.
std::string text(const std::vector<OrderProductModel>& lines) {
    // Only product, quantity and hand-set price are compared; the new, edited and deleted marks do
    // not show up in this string.
    std::string out;
    for (const auto& l : lines) {
        out += std::to_string(l.productId) + "x" + std::to_string(l.quantity);
        if (l.manualPrice)
            out += "@" + Decimal::fromDouble(*l.manualPrice).toString();
        out += " ";
    }
    return out;
}

} // namespace

TEST(OrderMerge, LinesFollowTheSideThatChangedThem) {
    using Lines = std::vector<OrderProductModel>;
    // The lists of each case are read against these three lines: a product missing from a list was
    // removed on that side, and product 4 or 5 was added there.
    const Lines base = {line(1, 1), line(2, 1), priced(3, 1, std::nullopt)};
    struct Case {
        const char* name;
        Lines local;
        Lines received;
        Lines ours;
        std::string merged;
        bool conflict;
    };
    const Case cases[] = {
        {"untouched here: the server's removal, quantity and price",
         base,
         {line(2, 4), priced(3, 1, 7.5)},
         {},
         "2x4 3x1@7.5 ",
         false},
        {"changed here only",
         {line(1, 3), line(2, 1), priced(3, 1, std::nullopt)},
         base,
         {},
         "1x3 2x1 3x1 ",
         false},
        {"removed on both sides", {line(1, 1), line(3, 1)}, {line(1, 1), line(3, 1)}, {}, "1x1 3x1 ", false},
        {"removed here, changed there",
         {line(1, 1), line(3, 1)},
         {line(1, 1), line(2, 5), line(3, 1)},
         {},
         "1x1 3x1 ",
         true},
        {"changed here, removed there",
         {line(1, 2), line(2, 1), line(3, 1)},
         {line(2, 1), line(3, 1)},
         {},
         "1x2 2x1 3x1 ",
         true},
        {"a line new on each side",
         {line(1, 1), line(2, 1), line(3, 1), line(4, 1)},
         {line(1, 1), line(2, 1), line(3, 1), line(5, 2)},
         {},
         "1x1 2x1 3x1 4x1 5x2 ",
         false},
        // The copy of this screen's own update in flight: its new line is not another device's.
        {"the screen's own new line echoed",
         {line(1, 1), line(2, 1), line(3, 1), line(4, 1)},
         {line(1, 1), line(2, 1), line(3, 1), line(4, 1)},
         {line(4, 1)},
         "1x1 2x1 3x1 4x1 ",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced for the removal cases: product 2 gone here but 5 pieces there stays removed, and
        // product 1 at 2 pieces here but gone there stays at 2; both raise the conflict. The same
        // removal on both sides raises none. Added lines follow the base ones, local before
        // received, so 4x1 comes ahead of 5x2.
        const auto merged = OrderMerge::mergeLines(base, c.local, c.received, LineMarks::sameProduct, c.ours);
        EXPECT_EQ(text(merged.lines), c.merged);
        EXPECT_EQ(merged.conflict, c.conflict);
    }
}

TEST(OrderMerge, FieldsChangedHereKeepTheScreensValue) {
    OrderPostDto base = orderOf({});
    base.type = OrderType::PickUp;
    base.note = std::nullopt;
    base.clientName = "Mari";
    base.cookingTime = 20;
    // The base holds the "no customer" value while the local copy below holds an empty optional.
    // The two must count as equal, or the received customer 8 would lose to a change nobody made.
    base.customerId = OrderPostDto::kNoCustomerId;

    // Both sides start as copies of the base, so just the fields assigned afterwards count as
    // changed.
    OrderPostDto local = base;
    local.note = "no onions";
    local.type = OrderType::DineIn;
    local.table = TablePostModel{3, 2, std::nullopt};
    // No customer told another way is no change.
    local.customerId = std::nullopt;
    OrderPostDto received = base;
    received.clientName = "Jaan";
    received.cookingTime = 35;
    received.customerId = 8;
    received.discount = 1;

    // The two sides changed different fields, so the result takes the note, type and table from
    // here and the name, cooking time, customer and discount from there, without a conflict.
    const auto merged = OrderMerge::mergeFields(base, local, received);
    EXPECT_EQ(merged.order.note, "no onions");
    EXPECT_EQ(merged.order.clientName, "Jaan");
    EXPECT_EQ(merged.order.cookingTime, 35);
    EXPECT_EQ(merged.order.customerId, 8);
    EXPECT_EQ(merged.order.discount, 1);
    // The table came with the type that goes with it.
    EXPECT_EQ(merged.order.type, OrderType::DineIn);
    ASSERT_TRUE(merged.order.table);
    EXPECT_EQ(merged.order.table->tableId, 3);
    EXPECT_FALSE(merged.conflict);

    // A discount typed on the pay tab and a delivery address typed here stay too.
    OrderPostDto typing = base;
    // The received copy has discount 1, so both sides changed this field and 2.5 from the screen
    // must stay.
    typing.discount = 2.5;
    typing.deliveryDetails = DeliveryDetails{};
    typing.deliveryDetails->deliveryAddress = "Pikk 5";
    const auto kept = OrderMerge::mergeFields(base, typing, received);
    EXPECT_EQ(kept.order.discount, 2.5);
    ASSERT_TRUE(kept.order.deliveryDetails);
    EXPECT_EQ(kept.order.deliveryDetails->deliveryAddress, "Pikk 5");
    EXPECT_EQ(kept.order.cookingTime, 35);

    // The note typed here differs from the one typed there: the screen's stays, and it says so.
    received.note = "allergy";
    // The base has no note, so "no onions" here and "allergy" there are two different changes to
    // one field.
    const auto both = OrderMerge::mergeFields(base, local, received);
    EXPECT_EQ(both.order.note, "no onions");
    EXPECT_TRUE(both.conflict);
    // Typed alike on both sides: no conflict.
    received.note = "no onions";
    EXPECT_FALSE(OrderMerge::mergeFields(base, local, received).conflict);
}
