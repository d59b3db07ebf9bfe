/*
 * Tests how OrderProductsState groups order lines into courses and moves the selected course along
 * as lines and courses change. Most cases are written in a compact text form: one helper parses it
 * into lines, another prints the state back, and a table gives the text and the selection expected
 * after one operation. The remaining tests cover what the text cannot show, such as options,
 * prices, positions, change signals and errors.
 */
#include "store/OrderProductsState/order_products_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Courses written as "A1 B2 | C1": product letter (A is id 1) and quantity, "|" between courses.
ImmList<OrderProductModel> lines(const std::string& text) {
    std::vector<OrderProductModel> out;
    std::istringstream in(text);
    std::string word;
    std::int64_t group = 0, index = 0;
    while (in >> word) {
        if (word == "|") {
            ++group;
            index = 0;
            continue;
        }
        OrderProductModel l;
        l.productId = word[0] - 'A' + 1;
        l.quantity = std::stoll(word.substr(1));
        l.groupIndex = group;
        l.productIndex = index++;
        out.push_back(l);
    }
    return ImmList<OrderProductModel>(std::move(out));
}

std::string describe(const OrderProductsState& s) {
    std::string out;
    // Writes the same notation back, in the state's own order. An empty last course shows as a
    // trailing bar, as in "A1 B1 C1 |".
    for (std::size_t g = 0; g < s.productGroups().size(); ++g) {
        if (g > 0)
            out += " |";
        for (const auto& l : s.productGroups()[g].orderProducts)
            out += (out.empty() ? "" : " ") + std::string(1, static_cast<char>('A' + l.productId - 1)) +
                   std::to_string(l.quantity);
    }
    return out;
}

ProductDto product(char letter) {
    ProductDto p;
    p.id = letter - 'A' + 1;
    p.price = 5;
    return p;
}

using Op = std::function<void(OrderProductsState&)>;

} // namespace

TEST(OrderProductsState, OperationsRearrangeCoursesAndMoveTheSelection) {
    // selected is the course chosen before op runs and selectedAfter the one expected afterwards,
    // both counted from 0 although the case names use roman numerals.
    struct Case {
        const char* name;
        const char* start;
        int selected;
        Op op;
        const char* groups;
        int selectedAfter;
    };
    // Argument order matters here: changeDishCount takes delta, line, course, and reorderProducts
    // takes source line, source course, target line, target course. The target is the position
    // once the line has been taken out, so moving A from 0 to 1 in "A1 B1 C1" gives "B1 A1 C1". If
    // the target course already lists the product, the quantities are added in that line's place
    // and the target line number is ignored: "A2 | B1 A1" becomes "B1 A3".
    const std::vector<Case> cases = {
        {"first pick makes course I", "", 0, [](auto& s) { s.addProduct(product('A')); }, "A1", 0},
        {"pick of a listed product raises it in place", "A1 B1", 0,
         [](auto& s) { s.addProduct(product('A')); }, "A2 B1", 0},
        {"pick lands in the selected course only", "A1 | B1", 1, [](auto& s) { s.addProduct(product('A')); },
         "A1 | B1 A1", 1},
        {"count change adds the delta", "A2 B1", 0, [](auto& s) { s.changeDishCount(3, 0, 0); }, "A5 B1", 0},
        {"count to 0 removes the line", "A2 B1", 0, [](auto& s) { s.changeDishCount(-2, 0, 0); }, "B1", 0},
        {"emptying a course before the selected keeps the course", "A1 | B1 | C1", 2,
         [](auto& s) { s.changeDishCount(-1, 0, 1); }, "A1 | C1", 1},
        {"emptying the selected course selects the one before", "A1 | B1 | C1", 2,
         [](auto& s) { s.changeDishCount(-1, 0, 2); }, "A1 | B1", 1},
        {"emptying course I while selected stays at 0", "A1 | B1 | C1", 0,
         [](auto& s) { s.changeDishCount(-1, 0, 0); }, "B1 | C1", 0},
        {"emptying a course after the selected keeps the index", "A1 | B1 | C1", 0,
         [](auto& s) { s.changeDishCount(-1, 0, 2); }, "A1 | B1", 0},
        {"split after the last line appends an empty selected course", "A1 B1 C1", 0,
         [](auto& s) { s.addGroup(2); }, "A1 B1 C1 |", 1},
        {"picks go to the new empty course", "A1 B1 C1", 0,
         [](auto& s) {
             s.addGroup(2);
             s.addProduct(product('A'));
         },
         "A1 B1 C1 | A1", 1},
        {"split after the first line moves the rest", "A1 B1 C1", 0, [](auto& s) { s.addGroup(0); },
         "A1 | B1 C1", 1},
        {"split always cuts the last course", "A1 | B1 C1", 0, [](auto& s) { s.addGroup(0); }, "A1 | B1 | C1",
         2},
        {"delete merges into the course before", "A1 B2 | B1 C1", 1, [](auto& s) { s.deleteGroup(); },
         "A1 B3 C1", 0},
        {"dragging the only line of I into II removes I (I selected)", "A1 | B1 C1", 0,
         [](auto& s) { s.reorderProducts(0, 0, 1, 1); }, "B1 A1 C1", 0},
        {"dragging the only line of I into II removes I (II selected)", "A1 | B1 C1", 1,
         [](auto& s) { s.reorderProducts(0, 0, 1, 1); }, "B1 A1 C1", 0},
        {"a drop onto the same product adds into that line in its place", "A2 | B1 A1", 0,
         [](auto& s) { s.reorderProducts(0, 0, 0, 1); }, "B1 A3", 0},
        {"a move down inside a course arrives reduced", "A1 B1 C1", 0,
         [](auto& s) { s.reorderProducts(0, 0, 1, 0); }, "B1 A1 C1", 0},
        {"a move up inside a course", "A1 B1 C1", 0, [](auto& s) { s.reorderProducts(2, 0, 0, 0); },
         "C1 A1 B1", 0},
        {"a line leaving a course that keeps lines moves no selection", "A1 B1 | C1", 1,
         [](auto& s) { s.reorderProducts(0, 0, 0, 1); }, "B1 | A1 C1", 1},
        {"an emptied course after the selected one", "A1 | B1 | C1", 1,
         [](auto& s) { s.reorderProducts(0, 2, 1, 0); }, "A1 C1 | B1", 1},
        {"an emptied course before the selected one", "A1 | B1 | C1", 2,
         [](auto& s) { s.reorderProducts(0, 0, 0, 1); }, "A1 B1 | C1", 1},
        {"an emptied selected course selects the target", "A1 | B1", 1,
         [](auto& s) { s.reorderProducts(0, 1, 1, 0); }, "A1 B1", 0},
        {"a course moved down past the selected one", "A1 | B1 | C1", 1,
         [](auto& s) { s.reorderGroups(0, 2); }, "B1 | C1 | A1", 0},
        {"the selected course moved", "A1 | B1 | C1", 0, [](auto& s) { s.reorderGroups(0, 2); },
         "B1 | C1 | A1", 2},
        {"a course moved up before the selected one", "A1 | B1 | C1", 0,
         [](auto& s) { s.reorderGroups(2, 0); }, "C1 | A1 | B1", 1},
        {"a course moved behind the selected one", "A1 | B1 | C1", 0, [](auto& s) { s.reorderGroups(1, 2); },
         "A1 | C1 | B1", 0},
        {"clear leaves nothing", "A1 | B1", 1, [](auto& s) { s.clearProducts(); }, "", 0},
        {"a rebuild keeps an index in range", "A1 | B1 | C1", 1,
         [](auto& s) { s.updaeProduct(lines("C1 | B1")); }, "C1 | B1", 1},
        {"a rebuild clamps an index out of range", "A1 | B1 | C1", 2,
         [](auto& s) { s.updaeProduct(lines("C1")); }, "C1", 0},
    };
    for (const auto& c : cases) {
        // Each case gets its own state, and the selection is made after construction so that the
        // operation starts from the course named in the row.
        OrderProductsState s(lines(c.start));
        s.selectGroup(c.selected);
        c.op(s);
        EXPECT_EQ(describe(s), c.groups) << c.name;
        EXPECT_EQ(s.selectedProductGroupIndex(), c.selectedAfter) << c.name;
    }
}

TEST(OrderProductsState, RebuildDropsDeletedLinesAndClosesCourseGaps) {
    auto given = lines("A1 B2").toVector();
    // Leaves courses 1 and 2 without lines; the rebuild must number the remaining ones without a
    // gap, so course 3 becomes course 1.
    given[1].groupIndex = 3;
    // A third product that exists only as a deleted line, to show that the rebuild does not keep
    // it even in hidden form.
    auto deleted = given[0];
    deleted.productId = 3;
    deleted.isDeleted = true;
    given.push_back(deleted);

    OrderProductsState s;
    // Beyond any course at this point; the rebuild brings it down to 1, the last of the two
    // courses.
    s.selectGroup(4);
    s.updaeProduct(ImmList<OrderProductModel>(given));
    EXPECT_EQ(describe(s), "A1 | B2");
    EXPECT_EQ(s.selectedProductGroupIndex(), 1);
    // The product of the dropped line comes back as a fresh line.
    s.addProduct(product('C'));
    EXPECT_EQ(describe(s), "A1 | B2 C1");
    EXPECT_FALSE(s.productGroups()[1].orderProducts[1].isDeleted);
}

TEST(OrderProductsState, OrderProductsCarryPositionsWhileStoredLinesKeepTheirs) {
    auto given = lines("A1 B1 | C1").toVector();
    // Positions with gaps: they still give the order of the lines and courses, but differ from the
    // places the lines end up in.
    given[0].productIndex = 5;
    given[1].productIndex = 9;
    given[2].groupIndex = 7;
    OrderProductsState s{ImmList<OrderProductModel>(given)};
    // This list carries fresh numbers counted from 0, while the checks at the end show that the
    // stored lines keep 5, 9 and 7 as given. Code that needs real positions has to take them from
    // here.
    const auto all = s.orderProducts();
    ASSERT_EQ(all.size(), 3u);
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> expected = {
        {1, 0, 0}, {2, 0, 1}, {3, 1, 0}};
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::make_tuple(all[i].productId, all[i].groupIndex, all[i].productIndex), expected[i])
            << i;
    EXPECT_EQ(s.productGroups()[1].orderProducts[0].groupIndex, 7);
    EXPECT_EQ(s.productGroups()[0].orderProducts[1].productIndex, 9);
}

TEST(OrderProductsState, LinesAreTheSameProductByIdAlone) {
    auto given = lines("A1 | B2").toVector();
    // One option on A and two on B serve as markers that show which line's details survive a
    // merge.
    given[0].options = ImmList<ProductOptionDto>({ProductOptionDto{}});
    given[0].isEdited = true;
    given[0].manualPrice = 3.5;
    given[1].options = ImmList<ProductOptionDto>({ProductOptionDto{}, ProductOptionDto{}});
    OrderProductsState s{ImmList<OrderProductModel>(given)};

    // A plain pick raises the line with options and keeps everything else of it.
    s.addProduct(product('A'));
    auto a = s.productGroups()[0].orderProducts[0];
    EXPECT_EQ(a.quantity, 2);
    EXPECT_EQ(a.options.size(), 1u);
    EXPECT_TRUE(a.isEdited);
    EXPECT_EQ(a.manualPrice, 3.5);

    // A count change keeps the edited mark as it was.
    s.changeDishCount(1, 0, 0);
    EXPECT_TRUE(s.productGroups()[0].orderProducts[0].isEdited);

    // A dragged line merging into a same-product line loses its own options and flags.
    s.addProduct(product('B'));
    s.reorderProducts(1, 0, 0, 1);
    ASSERT_EQ(describe(s), "A3 | B3");
    const auto b = s.productGroups()[1].orderProducts[0];
    EXPECT_EQ(b.options.size(), 2u);
    EXPECT_FALSE(b.isEdited);
}

TEST(OrderProductsState, ManualPriceRewritesTheProductPrices) {
    auto given = lines("A2 B1").toVector();
    ProductDto p = product('A');
    // Set apart from the list price of 5, so the test can see both prices being replaced by the
    // manual one.
    p.discountedPrice = 4;
    given[0].product = p;
    given[0].woltDiscountedPrice = 1.5;
    OrderProductsState s{ImmList<OrderProductModel>(given)};

    s.updateProductPrice(0, 0, 7.25);
    // B has no product attached, so the price is kept on the line alone and no product is made up
    // for it.
    s.updateProductPrice(1, 0, 2);
    const auto& a = s.productGroups()[0].orderProducts[0];
    EXPECT_EQ(a.manualPrice, 7.25);
    EXPECT_TRUE(a.isEdited);
    EXPECT_EQ(a.product->price, 7.25);
    EXPECT_EQ(a.product->discountedPrice, 7.25);
    EXPECT_EQ(a.quantity, 2);
    // The price for the other channel is independent of the manual price and must survive.
    EXPECT_EQ(a.woltDiscountedPrice, 1.5);
    const auto& b = s.productGroups()[0].orderProducts[1];
    EXPECT_FALSE(b.product.has_value());
    EXPECT_EQ(b.manualPrice, 2.0);
}

TEST(OrderProductsState, EachActionIsOneChangeAndMisuseThrowsWithoutChanging) {
    OrderProductsState s(lines("A1 | B1"));
    QSignalSpy spy(&s, &OrderProductsState::changed);
    // Moves B in front of A and also removes the course it leaves empty, yet listeners hear of it
    // once.
    s.reorderProducts(0, 1, 0, 0);
    EXPECT_EQ(spy.count(), 1);

    const std::vector<std::pair<const char*, Op>> misuses = {
        {"line index", [](auto& s) { s.changeDishCount(1, 5, 0); }},
        {"group index", [](auto& s) { s.updateProductPrice(0, 3, 1); }},
        {"negative group", [](auto& s) { s.changeDishCount(1, 0, -1); }},
        {"delete on course I", [](auto& s) { s.deleteGroup(); }},
        {"split beyond the last line", [](auto& s) { s.addGroup(2); }},
        {"drop beyond the end", [](auto& s) { s.reorderProducts(0, 0, 3, 0); }},
        {"group drop beyond the end", [](auto& s) { s.reorderGroups(0, 1); }},
        {"product without id", [](auto& s) { s.addProduct(ProductDto{}); }},
    };
    for (const auto& [name, op] : misuses) {
        spy.clear();
        // Subclasses of std::logic_error, such as std::out_of_range, satisfy this as well.
        EXPECT_THROW(op(s), std::logic_error) << name;
        // The signal is still sent once when the call throws, even though the lines stay as they
        // were.
        EXPECT_EQ(spy.count(), 1) << name;
        EXPECT_EQ(describe(s), "B1 A1") << name;
    }

    OrderProductsState empty;
    // Without a last course there is no line to split after.
    EXPECT_THROW(empty.addGroup(0), std::logic_error);
    // Accepted although there are no courses; the first pick then creates course 0 and selects it.
    empty.selectGroup(3);
    empty.addProduct(product('A'));
    EXPECT_EQ(describe(empty), "A1");
    EXPECT_EQ(empty.selectedProductGroupIndex(), 0);
}
