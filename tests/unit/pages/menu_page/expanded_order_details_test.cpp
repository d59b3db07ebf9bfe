// The expanded card's details: courses and change markers, the divider rule, unit prices by
// platform, the totals block and total label, the kitchen switch and option rows.
#include "board_test_support.h"

#include "extensions/order_display_extension.h"
#include "pages/menu_page/expanded_order_details.h"

#include <gtest/gtest.h>

namespace {
namespace D = ExpandedOrderDetailsRules;
using Kind = DetailsLine::Kind;

// The helpers build small orders and flatten the resulting details into a string or label/value
// pairs, so that one comparison covers the whole layout, its order included.
class ExpandedOrderDetailsTest : public BoardRulesFixture {
protected:
    // The quantity stays 1, so a line's amount equals its price until a test raises the quantity.
    // Each index gives its own product id and name: index 2 is product 102, "Soup 2".
    static OrderProductModel line(std::int64_t group, std::int64_t index, bool isNew = false,
                                  double price = 5) {
        OrderProductModel l;
        l.productId = 100 + index;
        l.quantity = 1;
        l.groupIndex = group;
        l.productIndex = index;
        l.isNew = isNew;
        ProductDto p;
        p.id = l.productId;
        p.price = price;
        p.nameTranslations = {{"en", Json("Soup " + std::to_string(index))}};
        l.product = p;
        return l;
    }
    // Only the order's lines are replaced here. The stored totalPrice stays as order() made it, so
    // the tests of the totals set it themselves.
    static OrderPostDto withLines(std::vector<OrderProductModel> lines) {
        auto o = order(OrderStatus::InPreparation);
        o.orderProducts = ImmList<OrderProductModel>(std::move(lines));
        return o;
    }
    // "H" header, "N" new marker, "P" a line without divider, "P|" with one.
    static std::string shape(const ExpandedDetails& d) {
        std::string out;
        // The divider flag is read for product lines only; a header or marker shows as its letter
        // whatever its flag says. Each token ends with a space, so expected strings must end with
        // one too.
        for (const auto& l : d.lines)
            out += l.kind == Kind::Header      ? "H "
                   : l.kind == Kind::NewMarker ? "N "
                   : l.divider                 ? "P| "
                                               : "P ";
        return out;
    }
    // Without a user argument there is no signed-in employee, which is enough for layout and
    // totals; the kitchen switch needs an id. The language is fixed to "en", the key under which
    // line() stores names.
    static ExpandedDetails details(const OrderPostDto& o, std::optional<std::int64_t> user = std::nullopt) {
        return D::details(o, {user, branch(), {}}, "en");
    }
    // Rows are read through toVariant(), so the keys "label" and "value" and the formatted money
    // text are checked along with the amounts. A row with neither text comes out as a pair of
    // empty strings.
    static std::vector<std::pair<QString, QString>> totals(const ExpandedDetails& d) {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& t : d.totals) {
            const auto v = t.toVariant();
            out.emplace_back(v.value("label").toString(), v.value("value").toString());
        }
        return out;
    }
};

TEST_F(ExpandedOrderDetailsTest, CoursesMarkersAndDividers) {
    struct Case {
        const char* name;
        std::vector<OrderProductModel> lines;
        std::string shape;
    };
    // In the second case product 1 closes course 0 and loses its divider because a header follows,
    // while product 2 ends the list and keeps its own. The new marker works the same way: the line
    // above it gives up its divider.
    const Case cases[] = {
        {"one course: no header, a divider after every line", {line(0, 0), line(0, 1)}, "P| P| "},
        {"two courses: headers, no divider before the next header",
         {line(0, 0), line(0, 1), line(1, 2)},
         "H P| P H P| "},
        {"a new line: its marker, and none above it", {line(0, 0), line(0, 1, true)}, "P N P| "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape(details(withLines(c.lines))), c.shape) << c.name;

    // The deleted line is the only one in course 1, so dropping it would also drop the second
    // header and change the shape.
    auto deleted = line(1, 3);
    deleted.isDeleted = true;
    // The four entries are header, product 0, header, deleted product. That is why index 2 below
    // is read as a header and index 3 as the deleted line.
    const auto d = details(withLines({line(0, 0), deleted}));
    EXPECT_EQ(shape(d), "H P H P| ") << "a deleted line keeps its place in its course";
    EXPECT_TRUE(d.lines[3].isDeleted);
    EXPECT_EQ(d.lines[3].amount, Decimal(5)) << "and its amount";
    EXPECT_EQ(d.lines[2].groupPosition, 1);

    // The line's own productId is still 100 after the reset, so the empty id expected below shows
    // that the details take it from the attached product. With a single course there is no header,
    // and index 0 is the line itself.
    auto noProduct = line(0, 0);
    noProduct.product.reset();
    const auto bare = details(withLines({noProduct}));
    EXPECT_EQ(bare.lines[0].productId, std::nullopt) << "no recipe without a product";
    EXPECT_EQ(bare.lines[0].name, QString());
}

// An edit wins over the quantity: 3 edited pieces read "edited", not "filled". Without an edit, 2
// reads "filled" and 1 reads "plain".
TEST(DetailsLine, QuantityBadgeByEditAndQuantity) {
    struct Case {
        bool edited;
        std::int64_t quantity;
        const char* badge;
    } cases[] = {{true, 1, "edited"}, {true, 3, "edited"}, {false, 2, "filled"}, {false, 1, "plain"}};
    for (const auto& c : cases) {
        DetailsLine line;
        line.isEdited = c.edited;
        line.quantity = c.quantity;
        EXPECT_EQ(line.toVariant().value(QStringLiteral("badge")).toString(), QString::fromLatin1(c.badge))
            << c.edited << " " << c.quantity;
    }
}

TEST_F(ExpandedOrderDetailsTest, UnitPriceByPlatform) {
    // The quantity of 3 must not show in the unit price: the first check expects 4, not 12. The
    // two flags passed to unitPrice() select Bolt and Wolt, in that order.
    auto l = line(0, 0, false, 5);
    l.quantity = 3;
    l.manualPrice = 4;
    l.product->boltPrice = 6;
    EXPECT_EQ(D::unitPrice(l, false, false), Decimal(4)) << "manual price";
    EXPECT_EQ(D::unitPrice(l, true, false), Decimal(6)) << "Bolt ignores the manual price";
    // The manual price of 4 is still set here, so the 4.5 shows that a Wolt order prefers its own
    // discounted price to it.
    l.woltDiscountedPrice = 4.5;
    EXPECT_EQ(D::unitPrice(l, false, true), Decimal::parse("4.5"));
    // The manual price has to go first, since it would win over any product price. What remains is
    // a price of 5 with a discounted price of 3.5, and the lower one is the end price.
    l.manualPrice.reset();
    l.product->discountedPrice = 3.5;
    EXPECT_EQ(D::unitPrice(l, false, false), Decimal::parse("3.5")) << "the product's end price";

    // The line still carries quantity 3, the Wolt price and the product's discount. The platform
    // name alone makes details() pick the Bolt price, 6 x 3 = 18.
    auto bolt = withLines({l});
    bolt.platformType = "Bolt";
    EXPECT_EQ(details(bolt).lines[0].amount, Decimal(18)) << "Bolt price times the quantity";
}

TEST_F(ExpandedOrderDetailsTest, TotalsExamples) {
    // Discount 5 on 25: subtotal 25, discount 5, then the one total, 20.
    auto discounted = order(OrderStatus::InPreparation);
    // The stored total and the price of the one line are kept at the same 25, so that the record
    // agrees with itself; change them together.
    discounted.totalPrice = 25;
    discounted.orderProducts = ImmList<OrderProductModel>(std::vector{line(0, 0, false, 25)});
    discounted.discount = 5;
    auto d = details(discounted);
    EXPECT_EQ(totals(d), (std::vector<std::pair<QString, QString>>{
                             {"orderInfo.subtotal", "€25.00"}, {"orderInfo.discount", "-€5.00"}, {"", ""}}));
    EXPECT_EQ(d.totalLabel, QStringLiteral("orderInfo.total"));
    EXPECT_EQ(d.toPayAmount, Decimal(20));

    // Own delivery of 20 with a fee of 3 in zone Centre: 23; a bonus of 2 makes it 21.
    auto delivery = order(OrderStatus::Ready, OrderType::Delivery, OrderMode::Online);
    delivery.totalPrice = 20;
    delivery.orderProducts = ImmList<OrderProductModel>(std::vector{line(0, 0, false, 20)});
    // 20 + 3 = 23. The zone is given by id only, and its name has to come out in the fee row's
    // detail, which totals() does not return and which is therefore checked on its own.
    DeliveryDetails dd;
    dd.deliveryFee = 3;
    dd.deliveryZoneId = 5;
    delivery.deliveryDetails = dd;
    d = details(delivery);
    EXPECT_EQ(totals(d),
              (std::vector<std::pair<QString, QString>>{
                  {"orderInfo.subtotal", "€20.00"}, {"deliveryTab.deliveryFee", "€3.00"}, {"", ""}}));
    EXPECT_EQ(d.totals[1].detail, QStringLiteral("Centre"));
    EXPECT_EQ(d.toPayAmount, Decimal(23));
    EXPECT_EQ(d.totalLabel, QStringLiteral("orderCustomFilter.toPay")) << "online, no discount";
    // Both payments use method 3, the bonus one. 20 + 3 - 2 = 21; subtracting the 7 as well would
    // give 14.
    delivery.orderPaymentMethods =
        ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment(3, 2), payment(3, 7)});
    d = details(delivery);
    EXPECT_EQ(d.totals[2].label, QStringLiteral("orderInfo.bonus"));
    EXPECT_EQ(d.toPayAmount, Decimal(21)) << "the first bonus payment only";

    // A quick order with a bonus: the block opens with the subtotal, so "Total" is read once.
    auto quick = order(OrderStatus::Ready, OrderType::Quick);
    quick.totalPrice = 12;
    quick.orderProducts = ImmList<OrderProductModel>(std::vector{line(0, 0, false, 12)});
    quick.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment(3, 2)});
    d = details(quick);
    // The three rows are subtotal, bonus and the closing row. The assertion stops the test here if
    // a row is absent, before the indexes below run past the end.
    ASSERT_EQ(d.totals.size(), 3u);
    EXPECT_EQ(d.totals[0].label, QStringLiteral("orderInfo.subtotal"));
    EXPECT_EQ(d.totals[1].label, QStringLiteral("orderInfo.bonus"));
    EXPECT_EQ(d.totalLabel, QStringLiteral("orderInfo.total"));

    // Lines of 26 and Wolt Drive at 4: subtotal 26, fee 5 less 20% (4), 30.
    auto wolt = order(OrderStatus::Ready, OrderType::Delivery, OrderMode::Online);
    wolt.totalPrice = 26;
    wolt.orderProducts = ImmList<OrderProductModel>(std::vector{line(0, 0, false, 26)});
    // 20% of 5 is 1, which leaves the price of 4. The rows list the full fee, the percentage and
    // the reduced fee, but only the reduced one is added: 26 + 4 = 30, not 31.
    WoltDriveDetails drive;
    drive.price = 4;
    drive.discountPercent = 20;
    drive.priceWithoutDiscount = 5;
    wolt.woltDriveDetails = drive;
    d = details(wolt);
    EXPECT_EQ(totals(d),
              (std::vector<std::pair<QString, QString>>{{"orderInfo.subtotal", "€26.00"},
                                                        {"deliveryTab.deliveryFee", "€5.00"},
                                                        {"deliveryTab.deliveryDiscountPercent", "20.0%"},
                                                        {"deliveryTab.deliveryDiscountedFee", "€4.00"},
                                                        {"", ""}}));
    EXPECT_EQ(d.toPayAmount, Decimal(30));
}

TEST_F(ExpandedOrderDetailsTest, HeadTimesSwitchAndOptions) {
    auto o = order(OrderStatus::InPreparation, OrderType::Delivery, OrderMode::Online);
    o.platformType = "Wolt";
    // Only the ending 7F2A of this id reaches the head, after the platform's name.
    o.platformId = "wolt-abc-7F2A";
    o.created = local(2026, 12, 15, 9, 5);
    auto d = details(o);
    EXPECT_EQ(d.numberText, QStringLiteral("1042 - 7  Wolt: 7F2A"));
    EXPECT_EQ(d.inTimeText, QStringLiteral("In 15/12 09:05"));
    EXPECT_EQ(d.forTimeText, QStringLiteral("As soon as possible 15/12 09:25"))
        << "the 20 minutes chosen, from creation";
    // With no cooking time there is no moment to name, so the date and time fall away and the
    // wording stays. The 20 minutes are put back afterwards for the checks that follow.
    o.cookingTime = 0;
    EXPECT_EQ(details(o).forTimeText, QStringLiteral("As soon as possible"));
    o.cookingTime = 20;

    // The switch: only for the last editor while a receipt may print, never on an Accepted
    // Wolt order.
    o.orderStatus = OrderStatus::Accepted;
    // From here each check changes one condition and keeps the others: first the platform, then
    // the employee asking, then the status. A failure therefore points at one rule.
    o.updatedUser = employee(9);
    EXPECT_FALSE(details(o, 9).showPrintSelector) << "Wolt";
    o.platformType = "Shop";
    EXPECT_TRUE(details(o, 9).showPrintSelector);
    EXPECT_FALSE(details(o, 3).showPrintSelector) << "another employee";
    o.orderStatus = OrderStatus::InPreparation;
    EXPECT_FALSE(details(o, 9).showPrintSelector) << "nothing to print in preparation";

    // The label's leading 2x is the option's quantity, and the 1pcs in brackets joins the group
    // quantity to the option's units.
    ProductOptionDto option;
    option.quantity = 2;
    option.price = 1.5;
    option.optionGroupQuantity = 1;
    OptionDto cheese;
    cheese.nameTranslations = {{"en", Json("Cheese")}, {"et", Json("Juust")}};
    cheese.units = "pcs";
    option.option = cheese;
    // In the interface language; a language the option lacks shows its first name.
    EXPECT_EQ(ProductOptionExtension::label(option, "et"), QStringLiteral("2x Juust (1pcs)"));
    EXPECT_EQ(ProductOptionExtension::label(option, "en"), QStringLiteral("2x Cheese (1pcs)"));
    EXPECT_EQ(ProductOptionExtension::label(option, "uk"), QStringLiteral("2x Cheese (1pcs)"));
    // The option's amount is 2 x 1.50 = 3.00. The line's quantity and the group quantity are both
    // 1 here, so they leave the result unchanged.
    auto l = line(0, 0);
    l.options = ImmList<ProductOptionDto>(std::vector<ProductOptionDto>{option});
    d = details(withLines({l}));
    ASSERT_EQ(d.lines[0].options.size(), 1u);
    EXPECT_EQ(d.lines[0].options[0].amount, QStringLiteral("€3.00"));
}
} // namespace
