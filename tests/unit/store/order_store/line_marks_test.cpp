/*
 * Checks how a saved and a current list of order lines become one marked list, and how a list that
 * was sent is turned into the one held as saved. The result is flattened to a string, so a single
 * comparison covers order, quantity and marks together. The expected strings show the order of the
 * result: saved lines keep their saved places, and lines with no saved partner follow them.
 */
#include "order_store_builders.h"
#include "store/order_store/line_marks.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

OrderProductModel variant(std::int64_t productId, std::int64_t quantity, double optionPrice,
                          std::int64_t group = 0) {
    auto l = line(productId, quantity);
    l.options = {option(optionPrice)};
    l.groupIndex = group;
    return l;
}

OrderProductModel deleted(OrderProductModel l) {
    l.isDeleted = true;
    return l;
}

// "id×qty" and the marks N, E, D, one line per entry.
std::string text(const std::vector<OrderProductModel>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += std::to_string(l.productId) + "x" + std::to_string(l.quantity);
        // Only the first option is printed, so a line passed here needs a price on that option;
        // lines without options get no slash part.
        if (!l.options.empty())
            out += "/" + Decimal::fromDouble(*l.options[0].price).toString();
        out += std::string(l.isNew ? "N" : "") + (l.isEdited ? "E" : "") + (l.isDeleted ? "D" : "") + " ";
    }
    return out;
}

} // namespace

TEST(LineMarks, FlatListMarksOneToOneByProduct) {
    // The quantity equals that of the saved 2x1, so an E in the result cannot come from a quantity
    // difference.
    auto priced = line(2, 1);
    priced.manualPrice = 3;
    priced.isEdited = true;
    const struct {
        const char* name;
        std::vector<OrderProductModel> saved;
        std::vector<OrderProductModel> current;
        std::string expected;
    } cases[] = {
        {"unchanged", {line(1, 1), line(2, 2)}, {line(1, 1), line(2, 2)}, "1x1 2x2 "},
        {"quantity changed", {line(1, 1)}, {line(1, 3)}, "1x3E "},
        {"removed line comes back deleted in its place", {line(1, 1), line(2, 2)}, {line(2, 2)}, "1x1D 2x2 "},
        {"marked deleted with the saved quantity", {line(1, 2)}, {deleted(line(1, 2))}, "1x2D "},
        {"marked deleted with another quantity", {line(1, 2)}, {deleted(line(1, 1))}, "1x1E "},
        {"added line at the end", {line(1, 1)}, {line(3, 1), line(1, 1)}, "1x1 3x1N "},
        {"added then deleted line dropped", {line(1, 1)}, {line(1, 1), deleted(line(3, 1))}, "1x1 "},
        {"a hand price alone is an edit", {line(2, 1)}, {priced}, "2x1E "},
        {"a hand-priced line marked deleted is deleted", {line(2, 1)}, {deleted(priced)}, "2x1D "},
        {"two saved lines never share one current line",
         {line(1, 1), line(1, 2)},
         {line(1, 2)},
         "1x2E 1x2D "},
        {"option variants pair by equal options",
         {variant(1, 1, 0.5), variant(1, 2, 1.5)},
         {variant(1, 2, 1.5), variant(1, 1, 0.5)},
         "1x1/0.5 1x2/1.5 "},
        {"option variant changed",
         {variant(1, 1, 0.5), variant(1, 2, 1.5)},
         {variant(1, 2, 1.5), variant(1, 3, 0.5)},
         "1x3/0.5E 1x2/1.5 "},
        {"a new variant beside a kept one",
         {variant(1, 1, 0.5)},
         {variant(1, 1, 2.5), variant(1, 1, 0.5)},
         "1x1/0.5 1x1/2.5N "},
    };
    // Pairing is one to one. With 1x1 and 1x2 saved and only 1x2 current, the first saved line
    // takes it and becomes 1x2E, and the second is left without a partner and returns as 1x2D.
    // Equal options go before list order: current 1x2/1.5 pairs with its saved twin, which leaves
    // 1x3/0.5 as an edit of 1x1/0.5.
    for (const auto& c : cases)
        EXPECT_EQ(
            text(LineMarks::markLines(c.saved, c.current, LineMarks::sameProduct, LineMarks::markByQuantity)),
            c.expected)
            << c.name;
}

TEST(LineMarks, CoursesKeyByProductWithinTheCourse) {
    const std::vector<OrderProductModel> saved{variant(1, 1, 0.5, 0)};
    const std::vector<OrderProductModel> moved{variant(1, 1, 0.5, 1)};
    // The course is part of the key here, so a move from group 0 to 1 reads as one line removed
    // and another added.
    EXPECT_EQ(
        text(LineMarks::markLines(saved, moved, LineMarks::sameProductInCourse, LineMarks::markByQuantity)),
        "1x1/0.5D 1x1/0.5N ");
    // Keyed by product alone the two lines pair, and with equal quantities the move leaves no
    // mark.
    EXPECT_EQ(text(LineMarks::markLines(saved, moved, LineMarks::sameProduct, LineMarks::markByQuantity)),
              "1x1/0.5 ");
}

TEST(LineMarks, SentLinesAsTheServerHoldsThem) {
    auto edited = line(1, 3);
    edited.isEdited = true;
    auto added = line(2, 1);
    added.isNew = true;
    // Deleted lines drop out, while edited and new ones stay with their current quantity and lose
    // their marks.
    EXPECT_EQ(text(LineMarks::asSaved({edited, deleted(line(4, 1)), added})), "1x3 2x1 ");
}
