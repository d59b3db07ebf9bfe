/*
 * Checks which entries the edit menu of an offline order offers and which of them is drawn as
 * dangerous. The entries depend on the order's status and platform and on a separate list of the
 * lines it had when opened, so each case passes both the order and that list. Entries are compared
 * by their values and in order.
 */
#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"

#include <gtest/gtest.h>

namespace {

OrderProductModel line(std::int64_t productId) {
    OrderProductModel l;
    l.productId = productId;
    l.quantity = 1;
    return l;
}

std::vector<int> values(const std::vector<EditMenuEntry>& entries) {
    std::vector<int> v;
    for (const auto& e : entries)
        v.push_back(e.value);
    return v;
}

} // namespace

TEST(EditMenuEntries, OffersByStatusPlatformAndTheLinesTheOrderOpenedWith) {
    struct Case {
        const char* name;
        OrderStatus status;
        const char* platform;
        bool openedWithLines;
        std::vector<int> expected;
    };
    // Entry 1 is in every case, 2 joins once the order is saved, and 0 needs lines at opening.
    // Entry 3 appears only in the last case, so neither the Bolt order nor the one opened empty
    // gets it.
    const std::vector<Case> cases = {
        {"new order", OrderStatus::None, "Pos", false, {1}},
        {"saved Bolt order", OrderStatus::InPreparation, "Bolt", true, {0, 1, 2}},
        {"saved order opened without lines", OrderStatus::Ready, "Pos", false, {1, 2}},
        {"saved order with lines", OrderStatus::Ready, "Pos", true, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        OrderPostDto order;
        order.orderStatus = c.status;
        order.platformType = c.platform;
        // Lines added after opening do not count.
        order.orderProducts = ImmList<OrderProductModel>(std::vector{line(1), line(2)});
        std::vector<OrderProductModel> initial;
        if (c.openedWithLines)
            initial.push_back(line(1));
        EXPECT_EQ(values(editMenuEntries(order, initial)), c.expected) << c.name;
    }
}

TEST(EditMenuEntries, OnlyCancelIsDrawnAsDanger) {
    OrderPostDto order;
    order.orderStatus = OrderStatus::Ready;
    order.platformType = "Pos";
    // This is the combination that offers all four entries in the test above, so the others are
    // checked for not being marked too.
    for (const auto& e : editMenuEntries(order, {line(1)}))
        EXPECT_EQ(e.isDanger, e.value == EditMenuEntry::Cancel) << e.label.toStdString();
}
