/*
 * Splits one saved order into parts and checks which units, options, fees and customer details end
 * up on which part. Most tests build a SplitOrderState through splitOf, select lines in a source
 * part, call onMove with the target part's id, and read the lines back from both parts. A line has
 * to be selected before onMove, because a move takes its units from the current selections. The
 * first part keeps the saved order's id, 70, and new parts count down from -2. The
 * SplitOrderItemState tests build a single part directly, and the followServer and
 * isOrderChangedFor tests call static functions on plain values without a store.
 */
#include "store/split_order_state/split_order_state.h"

#include "../order_store/order_store_builders.h"
#include "extensions/num_extension.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// The fixed values are ones the tests look for later: id 70 is the first part's id and a target
// for onMove, 75 minutes reads as 1 hour 15, and the customer and client name show which parts
// inherit them.
OrderPostDto savedOrder(std::vector<OrderProductModel> lines, OrderType type = OrderType::DineIn) {
    auto o = orderOf(std::move(lines), 0, 3);
    o.id = 70;
    o.type = type;
    o.orderStatus = OrderStatus::Ready;
    o.cookingTime = 75;
    o.customerId = 9;
    o.clientName = "Mari";
    return o;
}

// The same order fills both order arguments, so the store opens with no difference between the
// two.
std::unique_ptr<SplitOrderState> splitOf(const OrderPostDto& order) {
    return std::make_unique<SplitOrderState>(false, false, order, order, OrderStoreServices{});
}

// Tests hold the returned pointer across onMove calls and read it again, so they depend on the
// store keeping the same part objects through a move.
SplitOrderItemState* part(SplitOrderState& store, std::size_t index) {
    return store.splitOrders().at(index);
}

// Adds up every line of the product, so variants count together, and gives 0 once the part has no
// such line.
std::int64_t quantityOf(SplitOrderItemState* p, std::int64_t productId) {
    std::int64_t sum = 0;
    for (const auto& l : p->orderModel().orderProducts)
        if (l.productId == productId)
            sum += l.quantity;
    return sum;
}

// Hands over the line rather than the product id, since selection tells variants of one product
// apart. Here every variant of the product gets selected.
void select(SplitOrderItemState* p, std::int64_t productId) {
    for (const auto& l : p->orderModel().orderProducts)
        if (l.productId == productId)
            p->onSelectProduct(l, true);
}

} // namespace

TEST(SplitOrderState, OpensWithIdenticalLinesMergedIntoCourseZero) {
    auto a = line(1, 2);
    auto b = line(1, 3);
    b.groupIndex = 1;
    auto c = line(2, 1);
    c.groupIndex = 1;
    auto store = splitOf(savedOrder({a, b, c}));

    // The first two lines differ only in their course, so they merge to 2 + 3 = 5 units. The line
    // of product 2 has nothing to merge with but is still moved to course 0.
    const auto& lines = part(*store, 0)->orderModel().orderProducts;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productId, 1);
    EXPECT_EQ(lines[0].quantity, 5);
    EXPECT_EQ(lines[0].groupIndex, 0);
    EXPECT_EQ(lines[1].groupIndex, 0);
    // The merge also reaches the store's own order, not just the first part.
    EXPECT_EQ(store->order().orderProducts.size(), 2u);
}

// Two option variants (or prices) of one product are two lines: merging them would drop the
// later line's options and rewrite the order without them.
TEST(SplitOrderState, VariantsOfOneProductStayApartAndMoveApart) {
    auto plain = line(1, 2);
    auto cheese = line(1, 1);
    cheese.options = ImmList<ProductOptionDto>(std::vector{option(1.5)});
    auto manual = line(1, 1);
    manual.manualPrice = 4;
    // The last line matches the plain one in options and price, so it joins it across the two
    // variants between them: four lines become three, and the plain one holds 2 + 1 = 3.
    auto store = splitOf(savedOrder({plain, cheese, manual, line(1, 1)}));
    auto* first = part(*store, 0);
    ASSERT_EQ(first->orderModel().orderProducts.size(), 3u);
    EXPECT_EQ(first->orderModel().orderProducts[0].quantity, 3);

    // Selecting the cheese variant selects it alone.
    first->onSelectProduct(first->orderModel().orderProducts[1], true);
    EXPECT_TRUE(first->isSelected(first->orderModel().orderProducts[1]));
    EXPECT_FALSE(first->isSelected(first->orderModel().orderProducts[0]));
    // The cheese line has a single unit, so the move takes the whole line, options included.
    store->onMove(-2);
    const auto& moved = part(*store, 1)->orderModel().orderProducts;
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].options, cheese.options);
    EXPECT_EQ(first->orderModel().orderProducts.size(), 2u);
    // Left behind are 3 plain units and 1 with a manual price.
    EXPECT_EQ(quantityOf(first, 1), 4);
}

TEST(SplitOrderState, PartsStartWithIdsCookingTimesAndCustomersByType) {
    // The first pair of times is for the part that keeps the order, the new pair for the empty
    // part opened beside it.
    struct Case {
        const char* name;
        OrderType type;
        bool readyMode;
        std::int64_t cooking;
        int firstHours, firstMinutes, newHours, newMinutes;
        bool keepsCustomer;
    };
    // An order with 75 minutes shows as 1:15, and one with 0 falls back to 15 minutes. The new
    // part starts at 15 minutes whatever the order holds. Ready mode overrides both with 1 minute,
    // even when 75 is set.
    const Case cases[] = {
        {"dine-in, 75 min", OrderType::DineIn, false, 75, 1, 15, 0, 15, false},
        {"pickup, none set", OrderType::PickUp, false, 0, 0, 15, 0, 15, false},
        {"delivery", OrderType::Delivery, false, 30, 0, 30, 0, 15, true},
        {"ready mode", OrderType::PickUp, true, 75, 0, 1, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = savedOrder({line(1, 2)}, c.type);
        order.isReadyMode = c.readyMode;
        order.cookingTime = c.cooking;
        auto store = splitOf(order);
        ASSERT_EQ(store->splitOrders().size(), 2u);
        auto* first = part(*store, 0);
        auto* second = part(*store, 1);
        EXPECT_EQ(first->orderModel().id, 70);
        EXPECT_EQ(first->orderModel().discount, 0);
        EXPECT_EQ(std::pair(first->hours(), first->minutes()), std::pair(c.firstHours, c.firstMinutes));
        EXPECT_EQ(second->orderModel().id, -2);
        EXPECT_TRUE(second->isProductEmpty());
        EXPECT_EQ(second->orderModel().discount, 0);
        EXPECT_EQ(std::pair(second->hours(), second->minutes()), std::pair(c.newHours, c.newMinutes));
        // Only a delivery hands its customer and client name to the new part. The name can be
        // edited there exactly when it was not inherited, while on the first part it is locked for
        // every type.
        EXPECT_EQ(second->orderModel().customerId.has_value(), c.keepsCustomer);
        EXPECT_EQ(second->clientName().has_value(), c.keepsCustomer);
        EXPECT_EQ(second->editableClientName(), !c.keepsCustomer);
        EXPECT_FALSE(first->editableClientName());
    }
}

TEST(SplitOrderState, AddedPartsCountDownFromTheLast) {
    auto store = splitOf(savedOrder({line(1, 1)}));
    store->onAddSplitItem();
    store->onAddSplitItem();
    store->onAddSplitItem();
    std::vector<qint64> ids;
    for (auto* p : store->splitOrders())
        ids.push_back(p->partId());
    // The store opens with 70 and -2, so three additions give -3, -4 and -5. The row count of the
    // model has to grow in step with the parts.
    EXPECT_EQ(ids, (std::vector<qint64>{70, -2, -3, -4, -5}));
    EXPECT_EQ(store->splitOrdersModel()->rowCount(), 5);
}

TEST(SplitOrderState, AMoveTakesOneUnitOfEachSelectedLine) {
    auto source = line(1, 3);
    // Set so that the check after the loop proves the move clears the mark rather than never
    // having met one.
    source.isEdited = true;
    auto store = splitOf(savedOrder({source}));
    auto* first = part(*store, 0);
    auto* second = part(*store, 1);
    EXPECT_FALSE(store->isPlaceOrderEnabled());

    // Each move clears the selection, so the line is selected anew every round. The split runs 2
    // and 1, then 1 and 2, then 0 and 3.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        select(first, 1);
        store->onMove(-2);
        EXPECT_EQ(quantityOf(first, 1), 3 - round);
        EXPECT_EQ(quantityOf(second, 1), round);
        EXPECT_TRUE(first->selectedProducts().empty());
        // Placing needs units on both parts: it is off before the first move, and off again in
        // round 3, when everything sits on the second part.
        EXPECT_EQ(store->isPlaceOrderEnabled(), round < 3);
    }
    // The emptied line is gone; the moved one carries no edit marks.
    EXPECT_TRUE(first->isProductEmpty());
    EXPECT_FALSE(second->orderModel().orderProducts[0].isEdited);
    EXPECT_FALSE(second->orderModel().orderProducts[0].isNew);
}

TEST(SplitOrderState, TwoSourcesMoveIntoOneTargetLine) {
    auto store = splitOf(savedOrder({line(1, 4), line(2, 1)}));
    store->onAddSplitItem();
    auto* first = part(*store, 0);
    auto* second = part(*store, 1);
    auto* third = part(*store, 2);
    // These two moves leave product 1 as 2 units on the first part, 1 on the second and 1 on the
    // third.
    select(first, 1);
    store->onMove(-3);
    select(first, 1);
    store->onMove(-2);
    ASSERT_EQ(quantityOf(third, 1), 1);

    // One onMove gathers from every part with a selection, so the third part gets 1 + 1 + 1 = 3
    // units on a single line, while the first drops from 2 to 1.
    select(first, 1);
    select(second, 1);
    store->onMove(-3);
    EXPECT_EQ(quantityOf(third, 1), 3);
    EXPECT_EQ(third->orderModel().orderProducts.size(), 1u);
    EXPECT_EQ(quantityOf(first, 1), 1);
    EXPECT_EQ(quantityOf(second, 1), 0);
    EXPECT_TRUE(second->isProductEmpty());
    // A part emptied by a move stays in the list.
    EXPECT_EQ(store->splitOrders().size(), 3u);
}

TEST(SplitOrderState, AMoveOntoItselfOrAnUnknownPartMovesNothing) {
    auto store = splitOf(savedOrder({line(1, 2)}));
    auto* first = part(*store, 0);
    // A copy, so the whole model can be compared after the moves.
    const auto before = first->orderModel();

    // An unknown target leaves the selection as it was, so the units can still be sent elsewhere.
    select(first, 1);
    store->onMove(-9);
    EXPECT_EQ(first->orderModel(), before);
    EXPECT_EQ(first->selectedProducts().size(), 1u);

    // Moving onto the source part keeps its lines too, but this time the selection is cleared.
    store->onMove(70);
    EXPECT_EQ(first->orderModel(), before);
    EXPECT_TRUE(first->selectedProducts().empty());
    EXPECT_TRUE(part(*store, 1)->isProductEmpty());
}

TEST(SplitOrderState, SelectionTogglesByPresence) {
    auto store = splitOf(savedOrder({line(1, 2)}));
    auto* first = part(*store, 0);
    first->toggleLine(0);
    // Selecting a line that is already selected must not add a second entry, or one move would
    // take two units. The entry has quantity 1 although the line holds 2.
    first->onSelectLine(0, true);
    ASSERT_EQ(first->selectedProducts().size(), 1u);
    EXPECT_EQ(first->selectedProducts()[0].quantity, 1);
    EXPECT_TRUE(first->lines()[0].toMap()["isSelected"].toBool());
    first->toggleLine(0);
    EXPECT_TRUE(first->selectedProducts().empty());
    // A locked part takes no selection.
    first->setLocked(true);
    first->toggleLine(0);
    EXPECT_TRUE(first->selectedProducts().empty());
}

TEST(SplitOrderItemState, PricesAreExactAndALineWithoutPriceCountsZero) {
    auto manual = line(1, 2, 9);
    manual.manualPrice = 4.5;
    auto discounted = line(2, 1, 5);
    discounted.product->discountedPrice = 3;
    auto unknown = line(3, 4);
    unknown.product.reset();
    auto tenth = line(4, 3, 0.1);
    SplitOrderItemState p(orderOf({manual, discounted, unknown, tenth}));
    // The manual price wins over the product's 9: 2 × 4.5 = 9. The discount wins over 5 and gives
    // 3, the line without a product gives 0, and 3 × 0.1 gives exactly 0.3, which binary floating
    // point would miss. Together that is 12.3.
    EXPECT_EQ(SplitOrderItemState::itemPrice(manual), dec("9"));
    EXPECT_EQ(SplitOrderItemState::itemPrice(unknown), dec("0"));
    EXPECT_EQ(p.totalPrice(), dec("12.3"));
}

// One delivery, one fee: the part that carries it names it on a row of its own, the others show none.
TEST(SplitOrderState, ThePartCarryingTheDeliveryFeeNamesIt) {
    auto order = savedOrder({line(1, 2, 9)}, OrderType::Delivery);
    DeliveryDetails details;
    details.deliveryFee = 2.5;
    order.deliveryDetails = details;
    auto store = splitOf(order);
    // One of the two units at 9 moves away. The first part keeps the other along with the fee, so
    // its total is 9 + 2.5 = 11.5, and the second part's fee text is empty.
    select(part(*store, 0), 1);
    store->onMove(part(*store, 1)->partId());
    EXPECT_EQ(part(*store, 0)->deliveryFeeText(), DecimalHelper::toCurrency(dec("2.5")));
    EXPECT_EQ(part(*store, 1)->deliveryFeeText(), QString());
    EXPECT_EQ(part(*store, 0)->totalPriceText(), DecimalHelper::toCurrency(dec("11.5")));
}

TEST(SplitOrderItemState, CookingTimeAndClientName) {
    auto o = orderOf({});
    o.cookingTime = 125;
    o.clientName = "Jaan";
    SplitOrderItemState p(o);
    EXPECT_EQ(p.hours(), 2);
    EXPECT_EQ(p.minutes(), 5);
    // From 2:05, one hour less gives 1:05, the typed "07" is read as 7 and the tap makes it 8, so
    // the time is 60 + 8 = 68 minutes.
    p.onTapHours(-1);
    p.onChangedMinutes("07");
    p.onTapMinutes(1);
    EXPECT_EQ(p.coockingTime(), 68);
    p.onChangedHours("12");
    EXPECT_EQ(p.coockingTime(), 12 * 60 + 8);
    EXPECT_EQ(p.clientName(), std::optional<std::string>("Jaan"));
    // Clearing the text stores no name at all, not an empty one.
    p.onChangeClientName("");
    EXPECT_FALSE(p.clientName().has_value());
}

TEST(SplitOrderState, OrderChangedFollowsTheSavedCopy) {
    auto saved = savedOrder({line(1, 2)});
    auto edited = saved;
    edited.cookingTime = 20;
    // With a saved copy the two orders are compared. Without one, the order made by savedOrder
    // counts as unchanged, while one straight from orderOf counts as changed.
    EXPECT_FALSE(SplitOrderState::isOrderChangedFor(saved, saved));
    EXPECT_TRUE(SplitOrderState::isOrderChangedFor(edited, saved));
    EXPECT_FALSE(SplitOrderState::isOrderChangedFor(edited, std::nullopt));
    auto unsent = orderOf({line(1, 1)});
    EXPECT_TRUE(SplitOrderState::isOrderChangedFor(unsent, std::nullopt));
}

// Another terminal changed the burgers' options while one burger was moved to a new part: the
// original keeps what the order now holds less what moved, so every unit and option is on one order.
TEST(SplitOrderState, FollowingTheServerKeepsAnOptionAddedElsewhereOnTheUnitsLeft) {
    auto withOptions = [](std::int64_t units, std::vector<ProductOptionDto> options) {
        auto l = line(1, units);
        l.options = ImmList<ProductOptionDto>(std::move(options));
        return l;
    };
    struct Case {
        const char* name;
        OrderProductModel server;
        OrderProductModel first;
    };
    // The option's quantity belongs to the whole line and is not divided when a unit leaves: two
    // cheeses on two burgers stay two cheeses on the burger that remains.
    const std::vector<Case> cases = {
        {"one cheese on two burgers", withOptions(2, {option(1.5, 1)}), withOptions(1, {option(1.5, 1)})},
        {"two cheeses on two burgers", withOptions(2, {option(1.5, 2)}), withOptions(1, {option(1.5, 2)})},
        {"a third burger with a cheese", withOptions(3, {option(1.5, 1)}), withOptions(2, {option(1.5, 1)})},
    };
    const std::vector base{line(1, 2)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are the common starting lines, this screen's lines, the server's lines and
        // the lines moved away. Passing base twice means this screen changed nothing itself. In
        // the last case 3 burgers less 1 moved leaves 2.
        const auto followed = SplitOrderState::followServer(base, base, {c.server}, {line(1, 1)});
        ASSERT_TRUE(followed.has_value());
        ASSERT_EQ(followed->size(), 1u);
        const auto& kept = followed->front();
        EXPECT_EQ(kept.quantity, c.first.quantity);
        ASSERT_EQ(kept.options.size(), c.first.options.size());
        EXPECT_EQ(kept.options[0].quantity, c.first.options[0].quantity);
    }
    // The order kept one burger, the one left: its cheese would be on no unit.
    EXPECT_FALSE(SplitOrderState::followServer(base, base, {withOptions(1, {option(1.5, 1)})}, {line(1, 1)})
                     .has_value());
}

// This screen and another device both changed the burgers' options, each its own way: the follow
// cannot tell which units are meant and refuses, rather than keep both sides' burgers (four of two).
TEST(SplitOrderState, FollowingTheServerRefusesALineChangedOnBothSides) {
    auto withOptions = [](std::int64_t units, std::vector<ProductOptionDto> options) {
        auto l = line(1, units);
        l.options = ImmList<ProductOptionDto>(std::move(options));
        return l;
    };
    // Both sides started from two plain burgers, and each has since put a different option on
    // them.
    const std::vector base{line(1, 2)};
    const std::vector local{withOptions(2, {option(1.5, 2)})};
    const std::vector server{withOptions(2, {option(0.8, 2, 2)})};
    EXPECT_FALSE(
        SplitOrderState::followServer(base, local, server, {withOptions(1, {option(1.5, 1)})}).has_value());
    // The same change on both sides is no conflict: the burgers stay two.
    const auto same = SplitOrderState::followServer(base, local, local, {withOptions(1, {option(1.5, 1)})});
    ASSERT_TRUE(same.has_value());
    // Counts units over however many lines come back: 2 held less 1 moved is 1, whereas adding
    // both sides' burgers would give 4 - 1 = 3.
    std::int64_t units = 0;
    for (const auto& l : *same)
        units += l.quantity;
    EXPECT_EQ(units, 1);
}
