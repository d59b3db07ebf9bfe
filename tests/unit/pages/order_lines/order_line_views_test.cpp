/*
 * Checks the parts that show and edit order lines: the two keypads for quantity and price, the
 * text of a dish row, and the view that groups lines into courses. The keypads are driven key by
 * key and read back through their text and value. Rows are built from a line by DisheRow::of and
 * read as maps, by key. The grouped view takes its products first and an order state later, from
 * which it learns the selected course. Amounts are written by the current money locale, so tests
 * that compare or parse them set that locale first.
 */
#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "pages/dine_in_page/widget/dishe_row.h"
#include "pages/dine_in_page/widget/manual_price_input.h"
#include "pages/dine_in_page/widget/manual_quantity_input.h"
#include "pages/single_offline_order_page/widgets/product_groups_view.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Digit keys are passed as their own value, 0 to 9, so this code cannot be mistaken for one.
constexpr int backspace = 10;

// A line of a dish at 4.50 with no hand price and no options; the totals worked out below rest on
// that price.
OrderProductModel line(std::int64_t id, std::int64_t quantity, std::int64_t group) {
    ProductDto p;
    p.id = id;
    p.nameTranslations = LocalizedNames({{"en", "Soup " + std::to_string(id)}});
    p.price = 4.5;
    OrderProductModel l;
    l.productId = id;
    l.quantity = quantity;
    l.groupIndex = group;
    l.product = p;
    return l;
}

// Holds the money locale for one test, so that amounts read like "€1.20". The destructor also runs
// when an ASSERT leaves the test early. It clears the setting and does not restore an earlier one,
// so two of these should not be nested.
struct PinnedMoneyLocale {
    PinnedMoneyLocale() { MoneyLocale::set(QLocale(QLocale::English, QLocale::Ireland)); }
    ~PinnedMoneyLocale() { MoneyLocale::set(std::nullopt); }
};

} // namespace

TEST(ManualKeypads, QuantityReplacesFirstThenAppendsUpToFourDigits) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> keys;
        int quantity;
    };
    // The shown quantity is only a starting point until a digit is typed. Backspace takes 12 to 1,
    // then 0, and stays there; but after 12 and one backspace a 7 gives 7 and not 17, as no digit
    // has been typed yet.
    const std::vector<Case> cases = {
        {"the first digit replaces the shown quantity", 3, {5}, 5},
        {"later digits append", 3, {5, 2}, 52},
        {"a fifth digit is ignored", 3, {1, 2, 3, 4, 5}, 1234},
        {"backspace over every digit gives 0", 12, {backspace, backspace, backspace}, 0},
        {"backspace first keeps the first-key rule", 12, {backspace, 7}, 7},
        {"0 can be typed and confirmed", 3, {0}, 0},
    };
    for (const auto& c : cases) {
        ManualQuantityInput input;
        input.start(c.start);
        for (int key : c.keys)
            input.handlePinInput(key);
        EXPECT_EQ(input.quantity(), c.quantity) << c.name;
        EXPECT_EQ(input.displayText(), QString::number(c.quantity)) << c.name;
    }
}

TEST(ManualKeypads, PriceEntersCentsFromTheRight) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* display;
        bool canConfirm;
    };
    // Each digit pushes the others one place left: 1, 2, 3 reads 0.01, 0.12, 1.23. Seven digits
    // fit and zeros in front use up places, so in the last case the 1 is the seventh digit and the
    // 2 is dropped.
    const std::vector<Case> cases = {
        {"nothing typed", {}, "0.00", false},
        {"1 2 3", {1, 2, 3}, "1.23", true},
        {"then a backspace", {1, 2, 3, backspace}, "0.12", true},
        {"back to nothing", {1, 2, 3, backspace, backspace, backspace}, "0.00", false},
        {"backspace on nothing", {backspace}, "0.00", false},
        {"leading zeros", {0, 5}, "0.05", true},
        {"an eighth digit is ignored", {9, 9, 9, 9, 9, 9, 9, 1}, "99999.99", true},
        {"leading zeros count towards seven", {0, 0, 0, 0, 0, 0, 1, 2}, "0.01", true},
    };
    for (const auto& c : cases) {
        ManualPriceInput input;
        for (int key : c.keys)
            input.handlePinInput(key);
        EXPECT_EQ(input.displayText(), c.display) << c.name;
        EXPECT_EQ(input.canConfirm(), c.canConfirm) << c.name;
        EXPECT_DOUBLE_EQ(input.price(), QString(c.display).toDouble()) << c.name;
    }
    // The keypad writes the price as every other amount is written, the currency where the money
    // format puts it, not a "€" of its own in front.
    MoneyLocale::set(QLocale(QLocale::Estonian, QLocale::Estonia));
    ManualPriceInput typed;
    for (int key : {1, 2, 3, 0})
        typed.handlePinInput(key);
    EXPECT_EQ(typed.moneyText(), DecimalHelper::toCurrency(Decimal::parse("12.30")));
    EXPECT_FALSE(typed.moneyText().startsWith(QStringLiteral("€"))) << typed.moneyText().toStdString();
    // The locale outlives this test unless it is cleared. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    MoneyLocale::set(std::nullopt);
}

TEST(OrderLineRows, PricesTotalsAndWhatListsHide) {
    PinnedMoneyLocale pinned;
    auto manual = line(1, 3, 0);
    // The hand price takes the place of the dish's 4.50, and the line total follows it: 3 x 2.20 =
    // 6.60.
    manual.manualPrice = 2.2;
    EXPECT_EQ(DisheRow::unitPrice(manual), NumExtension::d(2.2));
    const auto row = DisheRow::of(manual, "en");
    EXPECT_EQ(row["name"].toString(), "Soup 1");
    EXPECT_EQ(row["lineTotalText"].toString(), DecimalHelper::toCurrency(NumExtension::d(6.6)));
    EXPECT_EQ(DisheRow::unitPrice(line(2, 1, 0)), NumExtension::d(4.5));

    auto deleted = line(3, 2, 0);
    // The quantity is 2, so the deleted mark alone must hide the line; the next check hides one by
    // its zero quantity alone.
    deleted.isDeleted = true;
    EXPECT_FALSE(DisheRow::isShown(deleted));
    EXPECT_FALSE(DisheRow::isShown(line(4, 0, 0)));
    EXPECT_TRUE(DisheRow::isShown(line(5, 1, 0)));
}

// A saved order's lists show each line's options with what they add, so the rows add up to the
// total under them (the options are charged once per line).
TEST(OrderLineRows, OptionsShowWithTheirPriceAndTheRowsAddUpToTheTotal) {
    PinnedMoneyLocale pinned;
    // The option's text joins quantity, name and the group quantity with its unit, "1x Cheese
    // (50g)", and its total is quantity times price, so 2 x 0.90 gives €1.80.
    auto priced = [](const std::string& name, std::int64_t quantity, double price) {
        OptionDto record;
        record.id = 7;
        record.nameTranslations = LocalizedNames({{"en", name}});
        record.units = "g";
        ProductOptionDto option;
        option.quantity = quantity;
        option.price = price;
        option.optionGroupQuantity = 50;
        option.option = record;
        return option;
    };
    auto burgers = line(1, 2, 0);
    burgers.options = ImmList<ProductOptionDto>({priced("Cheese", 1, 1.2)});
    auto soup = line(2, 1, 0);
    soup.options = ImmList<ProductOptionDto>({priced("Bacon", 2, 0.9)});
    OrderPostDto order;
    order.orderProducts = ImmList<OrderProductModel>({burgers, soup});
    // This is the dishes alone, 2 x 4.50 + 4.50, without the options.
    order.totalPrice = 13.5;

    // Strips the currency sign and keeps digits and the point. That works because the pinned
    // locale writes a decimal point; with a comma, "1,20" would turn into 120.
    const auto amount = [](const QVariant& text) {
        return Decimal::parse(text.toString().remove(QRegularExpression("[^0-9.]")).toStdString());
    };
    Decimal shown;
    std::vector<std::pair<QString, QString>> options;
    for (const auto& l : order.orderProducts) {
        const auto row = DisheRow::of(l, "en");
        shown += amount(row["lineTotalText"]);
        for (const auto& option : row["options"].toList()) {
            const auto m = option.toMap();
            options.emplace_back(m["text"].toString(), m["totalText"].toString());
            shown += amount(m["totalText"]);
        }
    }
    EXPECT_EQ(options, (std::vector<std::pair<QString, QString>>{{"1x Cheese (50g)", "€1.20"},
                                                                 {"2x Bacon (50g)", "€1.80"}}));
    // The rows come to 9.00 + 1.20 + 4.50 + 1.80 = 16.50. The cheese counts once although there
    // are two burgers.
    EXPECT_EQ(shown, OrderModelExtension::linesValue(order));
    EXPECT_TRUE(DisheRow::of(line(3, 1, 0), "en")["options"].toList().isEmpty());
}

TEST(OrderLineRows, GroupedRowsKeepHiddenLinesForTheirIndexes) {
    ProductGroupsView view;
    // Connected before the products are set, since a spy counts only what is emitted after it is
    // made.
    QSignalSpy spy(&view, &ProductGroupsView::groupsChanged);
    auto hidden = line(2, 0, 0);
    view.setProducts(
        ProductGroupsView::productsValue(ImmList<OrderProductModel>({line(1, 1, 0), hidden, line(7, 2, 4)})));
    const auto groups = view.groups();
    ASSERT_EQ(groups.size(), 2);
    const auto second = groups[1].toMap();
    // The line came with group index 4, but courses are numbered by their place in the list, so
    // the second one is 1.
    EXPECT_EQ(second["index"].toInt(), 1);
    const auto lines = groups[0].toMap()["lines"].toList();
    ASSERT_EQ(lines.size(), 2);
    // The line with quantity 0 stays in the list, marked as not shown. Dropping it would shift the
    // index of each line after it away from its place in the order.
    EXPECT_FALSE(lines[1].toMap()["isShown"].toBool());
    EXPECT_EQ(lines[1].toMap()["lineIndex"].toInt(), 1);
    EXPECT_EQ(second["lines"].toList()[0].toMap()["slidableKey"].toString(), "slidable_7_1");
    EXPECT_EQ(spy.count(), 1);

    OrderProductsState state(ImmList<OrderProductModel>({line(1, 1, 0), line(2, 1, 1)}));
    view.setOrderProductsState(&state);
    state.selectGroup(1);
    // Asked for again because the list taken above is a copy from before the course was selected.
    EXPECT_TRUE(view.groups()[1].toMap()["isSelected"].toBool());
    EXPECT_FALSE(view.groups()[0].toMap()["isSelected"].toBool());
}

TEST(OrderLineRows, DragReachAndDropIndexes) {
    // For 1280 this is about 483.02 - 330 = 153.02. The reach becomes 0 at 874.5, where 874.5 /
    // 2.65 is exactly 330, and must not go negative below that width.
    EXPECT_NEAR(ProductGroupsView::dragHandleReach(1280), 1280 / 2.65 - 330, 1e-9);
    EXPECT_EQ(ProductGroupsView::dragHandleReach(874.5), 0);
    EXPECT_EQ(ProductGroupsView::dragHandleReach(600), 0);
    // Inside one course a move down arrives reduced by the line that left.
    EXPECT_EQ(ProductGroupsView::lineDropIndex(0, 0, 2, 0), 1);
    // Moving up needs no correction, as the line leaves from behind the place it goes to.
    EXPECT_EQ(ProductGroupsView::lineDropIndex(2, 0, 0, 0), 0);
    // In another course nothing has left the target list, so place 2 stays 2.
    EXPECT_EQ(ProductGroupsView::lineDropIndex(0, 0, 2, 1), 2);
    // Whole courses follow the same rule: moving down from 0 to 3 lands at 2, moving up is
    // unchanged.
    EXPECT_EQ(ProductGroupsView::groupDropIndex(0, 3), 2);
    EXPECT_EQ(ProductGroupsView::groupDropIndex(2, 0), 0);
}
