/*
 * Checks what the customer receipt and the check header print for orders built by hand. An order
 * goes through the content functions with a session and, for some tests, a transaction list, and
 * the resulting rows, VAT amounts, links and times are compared with worked figures. Orders are
 * often changed step by step within a test, so a later expectation depends on the fields set
 * before it. The money locale and the clock are shared by the whole process, so tests that set
 * them must put them back.
 */
#include "extensions/num_extension.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

#include "unit/widget/printer_check_widget/receipt_fixtures.h"

#include <gtest/gtest.h>

using namespace receipt_fixtures;
using NumExtension::d;

namespace {

// Amounts are compared as text such as "€20.00", so the number format is fixed for each test and
// released afterwards, whatever the machine's own locale is.
class CustomerReceiptTest : public ::testing::Test {
protected:
    void SetUp() override { MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { MoneyLocale::set(std::nullopt); }
};

// The VAT of a product is the difference between its two prices, not worked out from the rate:
// 12.2 and 10 give 2.2. The rate of 22 here mainly matches the name of the tax.
ProductDto taxed(std::int64_t id, double price, double withoutVat) {
    ProductDto p = product(id, "Toode", price);
    p.withoutVatPrice = withoutVat;
    p.taxes = vat(1, "KM 22%", 22);
    return p;
}

// Keeps the order of the list, so a change in the order of taxes fails too. No entries give an
// empty string, and a tax without a name shows as "?".
std::string entries(const std::vector<VatEntry>& list) {
    std::string out;
    for (const auto& e : list)
        out += (out.empty() ? "" : ", ") + e.tax.name.value_or("?") + "=" + e.amount.toString();
    return out;
}

} // namespace

TEST_F(CustomerReceiptTest, TotalsBlockRows) {
    struct Case {
        const char* name;
        OrderPostDto order;
        std::vector<ReceiptAmountRow> expected;
    };
    // Each order holds the lines its stored total counts: the subtotal is the rows printed.
    OrderPostDto plain = order({line(product(1, "Supp", 20))});
    plain.totalPrice = 20;

    // Total: 23 − 2 discount − 1 bonus + 3 delivery = 23. The cash payment is there to show that
    // it gets no row in this block.
    OrderPostDto delivery = order({line(product(1, "Supp", 23))}, OrderType::Delivery);
    delivery.totalPrice = 23;
    delivery.discount = 2;
    delivery.deliveryDetails = DeliveryDetails{};
    delivery.deliveryDetails->deliveryFee = 3;
    delivery.orderPaymentMethods = ImmList<OrderPaymentModel>{payment("Cash", 10), payment("Bonus", 1)};

    // A web-shop total counts its lines; the Wolt Drive price comes on top.
    OrderPostDto woltDrive = order({line(product(1, "Supp", 20))}, OrderType::Delivery);
    woltDrive.platformType = "Shop";
    woltDrive.totalPrice = 20;
    // The guest pays the discounted 2, not the full 4, so the total is 20 + 2 = 22 even though
    // both prices are printed.
    woltDrive.woltDriveDetails = WoltDriveDetails{2, 50, 4};

    const std::vector<Case> cases = {
        {"no delivery: the subtotal alone", plain, {{"Vahesumma", "€20.00"}}},
        {"delivery with discount and bonus",
         delivery,
         {{"Vahesumma", "€23.00"},
          {"Allahindlus", "-€2.00"},
          {"Boonusraha", "-€1.00", true},
          {"Kojuvedu", "€3.00"},
          {"Summa kokku", "€23.00"}}},
        {"Wolt Drive: the undiscounted price, the discount, and the order total",
         woltDrive,
         {{"Vahesumma", "€20.00"},
          {"Kojuvedu", "€4.00"},
          {"Tarne soodustus", "50.0%"},
          {"Tarne hind allahindlustusega", "€2.00"},
          {"Summa kokku", "€22.00"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomerReceipt::content(c.order, std::nullopt, session()).totals, c.expected) << c.name;
}

TEST_F(CustomerReceiptTest, VatPerTax) {
    struct Case {
        const char* name;
        OrderPostDto order;
        std::string expected;
    };
    // These lines carry no tax, so no VAT entry is expected, not even one of zero.
    OrderPostDto none = order({line(product(1, "Vesi", 2), 3)});
    none.totalPrice = 6;

    // Discount 0 and a bonus of 2 on 20: product VAT is scaled by 0.9.
    OrderPostDto bonus = order({line(taxed(1, 12.2, 10)), line(taxed(2, 7.8, 6.4))});
    bonus.totalPrice = 20;
    bonus.orderPaymentMethods = ImmList<OrderPaymentModel>{payment("Bonus", 2)};

    // A discount wins over the bonus for the factor: 1 - 5/20.
    OrderPostDto discount = bonus;
    discount.discount = 5;

    // Manual price 10 of 12.20: 10 × 2.2 / 12.2 has no finite decimal, so 1.80 per unit.
    OrderProductModel manual = line(taxed(1, 12.2, 10), 2);
    manual.manualPrice = 10;
    OrderProductModel manualExact = line(taxed(2, 12.2, 10), 1);
    manualExact.manualPrice = 6.1;
    OrderPostDto manualOrder = order({manual, manualExact});
    manualOrder.totalPrice = 26.1;

    // Option VAT: option quantity × (line option price − option record price), no factor, no line quantity.
    auto opt = option("Juust", 2, 1.5);
    opt.option->price = 1;
    opt.option->taxes = vat(2, "KM 9%", 9);
    OrderPostDto options = order({withOptions(line(product(1, "Leib", 3), 3), {opt})});
    options.totalPrice = 10;
    options.discount = 5;

    // The stored total is left at 12.2, so the empty result comes from the mark on the line and
    // not from an order worth nothing.
    OrderPostDto deleted = order({marked(line(taxed(1, 12.2, 10)), false, false, true)});
    deleted.totalPrice = 12.2;

    OrderPostDto deliveryOrder = order({line(taxed(1, 12.2, 10))}, OrderType::Delivery);
    deliveryOrder.totalPrice = 12.2;
    deliveryOrder.deliveryDetails = DeliveryDetails{};
    // Delivery has no net price, so its VAT is taken out of the fee by rate: 6.1 − 6.1 / 1.22 =
    // 1.1. With the product's 2.2 under the same tax this makes one entry of 3.3.
    deliveryOrder.deliveryDetails->deliveryFee = 6.1;
    deliveryOrder.deliveryDetails->deliveryZone = DeliveryZoneModel{};
    deliveryOrder.deliveryDetails->deliveryZone->tax = vat(1, "KM 22%", 22);

    // The Bolt pair gives (13 − 10.5) × 2 = 5; the ordinary prices would give 4.4, so using the
    // wrong pair is noticed.
    ProductDto boltProduct = taxed(1, 12.2, 10);
    boltProduct.boltPrice = 13;
    boltProduct.withoutVatBoltPrice = 10.5;
    OrderPostDto bolt = order({line(boltProduct, 2)});
    bolt.platformType = "Bolt";
    bolt.totalPrice = 26;

    const std::vector<Case> cases = {
        {"no VAT-type tax", none, ""},
        {"bonus scales product VAT", bonus, "KM 22%=3.24"},
        {"discount scales product VAT", discount, "KM 22%=2.7"},
        {"manual price scaling, truncated when inexact", manualOrder, "KM 22%=4.7"},
        {"option VAT", options, "KM 9%=1"},
        {"deleted lines carry no VAT", deleted, ""},
        {"delivery VAT from the zone's tax", deliveryOrder, "KM 22%=3.3"},
        {"Bolt lines use the Bolt prices", bolt, "KM 22%=5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries(CustomerReceipt::vatEntries(c.order)), c.expected) << c.name;

    // The amount due is 20 − 2 = 18, and the row without VAT is what remains after the scaled tax:
    // 18 − 3.24 = 14.76.
    const auto content = CustomerReceipt::content(bonus, std::nullopt, session());
    const std::vector<ReceiptAmountRow> vatRows = {
        {"Summa Kaibemaksuta", "€14.76"}, {"KM 22%", "€3.24"}, {"Tasumisele kuuluv summa:", "€18.00"}};
    EXPECT_EQ(content.vat, vatRows);
    // Without VAT there is neither a tax row nor a net row, just the amount due.
    const std::vector<ReceiptAmountRow> onlyDue = {{"Tasumisele kuuluv summa:", "€6.00"}};
    EXPECT_EQ(CustomerReceipt::content(none, std::nullopt, session()).vat, onlyDue);
}

TEST_F(CustomerReceiptTest, LinesUnitPricesAndMerge) {
    ProductDto p = product(1, "Pasta", 9);
    p.boltPrice = 11;
    p.woltDetails = WoltDetailsDto{};
    p.woltDetails->totalPrice = 10;
    OrderProductModel l = line(p, 2);
    // The two flags choose the Bolt or the Wolt price; with both off the product's own price
    // applies.
    EXPECT_EQ(CustomerReceipt::unitPrice(l, false, false), d(9));
    EXPECT_EQ(CustomerReceipt::unitPrice(l, true, false), d(11));
    EXPECT_EQ(CustomerReceipt::unitPrice(l, false, true), d(10));
    l.woltDiscountedPrice = 8.5;
    l.manualPrice = 7;
    // The discounted Wolt price beats both the normal Wolt price of 10 and the manual price of 7.
    // The manual price takes effect where the platform flags are off.
    EXPECT_EQ(CustomerReceipt::unitPrice(l, false, true), d(8.5));
    EXPECT_EQ(CustomerReceipt::unitPrice(l, false, false), d(7));
    p.boltPrice.reset();
    // A missing Bolt price counts as zero and doesn't fall back to the product's 9.
    EXPECT_EQ(CustomerReceipt::unitPrice(line(p), true, false), d(0));
}

// The rows a guest reads add up to the subtotal printed under them, whatever lines the order holds.
TEST_F(CustomerReceiptTest, RowsAddUpToTheSubtotal) {
    struct Case {
        const char* name;
        OrderPostDto order;
        std::size_t rows;
    };
    const ProductDto burger = product(5, "Burger", 9.5);
    const auto cheese = option("Juust", 1, 1);
    const auto bacon = option("Peekon", 1, 1.5);
    // The backend's total counts the lines' prices without their options.
    auto priced = [](std::vector<OrderProductModel> lines, double total, OrderType type = OrderType::DineIn) {
        OrderPostDto o = order(std::move(lines), type);
        o.totalPrice = total;
        return o;
    };
    // Same product as the plain line but with its own price. Folding the two would lose one of the
    // prices, so two rows are expected: 2 × 9.5 + 7.25 = 26.25.
    OrderProductModel hand = line(burger, 1, 0, 2);
    hand.manualPrice = 7.25;
    // The fee of 3.5 belongs to the totals block, so the subtotal must match the burger and its
    // option without it.
    OrderPostDto fee = priced({withOptions(line(burger, 2), {cheese})}, 19, OrderType::Delivery);
    fee.deliveryDetails = DeliveryDetails{};
    fee.deliveryDetails->deliveryFee = 3.5;

    const std::vector<Case> cases = {
        {"one product on two lines with different options",
         priced({withOptions(line(burger, 1, 0, 0), {cheese}), withOptions(line(burger, 1, 0, 1), {bacon})},
                19),
         2},
        {"the plain line first",
         priced({line(burger, 1, 0, 0), withOptions(line(burger, 1, 0, 1), {cheese})}, 19), 2},
        {"equal lines, options included, fold into one",
         priced({withOptions(line(burger, 1, 0, 0), {cheese}), withOptions(line(burger, 2, 0, 1), {cheese})},
                28.5),
         1},
        {"a hand price stays on its own row", priced({line(burger, 2, 0, 0), hand}, 26.25), 2},
        {"a delivery fee is not a row", fee, 1},
        {"a removed line is not charged",
         priced({line(burger, 1, 0, 0), marked(line(product(6, "Friikad", 3), 1, 0, 1), true, false, true)},
                9.5),
         1},
    };
    for (const auto& c : cases) {
        const auto content = CustomerReceipt::content(c.order, std::nullopt, session());
        Decimal sum;
        for (const auto& row : content.lines) {
            // The row sum covers the product alone; options carry their own sums and are added
            // separately.
            EXPECT_EQ(row.sum, row.unitPrice * Decimal(static_cast<long long>(row.quantity))) << c.name;
            sum += row.sum;
            for (const auto& option : row.options)
                sum += option.sum;
        }
        EXPECT_EQ(content.lines.size(), c.rows) << c.name;
        // Stops the test here if the block is empty, since its first row is read next.
        ASSERT_FALSE(content.totals.empty()) << c.name;
        EXPECT_EQ(content.totals[0].label, "Vahesumma") << c.name;
        // The subtotal includes options although the stored total does not. For the folded case
        // the rows give 3 × 9.5 + 2 = 30.5 against a stored 28.5. Comparing formatted text checks
        // the amount as the guest sees it.
        EXPECT_EQ(receipt_format::money(sum), content.totals[0].value) << c.name;
    }

    // Folded equal lines print their options' summed quantity and sum.
    const auto folded = CustomerReceipt::content(cases[2].order, std::nullopt, session()).lines;
    ASSERT_EQ(folded.size(), 1U);
    EXPECT_EQ(folded[0].quantity, 3);
    ASSERT_EQ(folded[0].options.size(), 1U);
    // Option quantities are added per line and not multiplied by the line quantity: 1 + 1 = 2,
    // although one of the lines holds two burgers.
    EXPECT_EQ(folded[0].options[0].quantity, 2);
    EXPECT_EQ(folded[0].options[0].sum, d(2));
    const auto apart = CustomerReceipt::content(cases[0].order, std::nullopt, session()).lines;
    ASSERT_EQ(apart.size(), 2U);
    // The second row keeps its own option, which shows that lines with different options are not
    // mixed.
    EXPECT_EQ(apart[1].options.at(0).label, "Peekon (50 g)");
}

TEST_F(CustomerReceiptTest, PaymentsLoyaltyAndTipsLink) {
    auto txn = [](const std::string& method, double amount) {
        TransactionModel t;
        t.amount = amount;
        PaymentMethodsModel m;
        m.name = method;
        t.paymentMethod = m;
        return t;
    };
    OrderPostDto o = order({});
    o.totalPrice = 20;
    // Nothing marks this order as paid yet, so the receipt has to say that it is unpaid.
    EXPECT_TRUE(CustomerReceipt::content(o, std::nullopt, session()).unpaid);

    o.paymentStatus = PaymentStatus::Paid;
    // Paid but with no transaction list: the unpaid mark goes away, yet no payment rows are made
    // up from the total.
    auto paidNoList = CustomerReceipt::content(o, std::nullopt, session());
    EXPECT_FALSE(paidNoList.unpaid);
    EXPECT_TRUE(paidNoList.payments.empty());

    // Listed with the card first, but printed as cash, card, online. The second cash entry of 99
    // must not show: one transaction per method is taken, and 10 + 5 + 5 matches the total of 20.
    const ImmList<TransactionModel> txns{txn("Card", 5), txn("Cash", 10), txn("Cash", 99), txn("Online", 5)};
    const std::vector<ReceiptAmountRow> payments = {
        {"Makstud sularahas", "€10.00"}, {"Maksmine kaardiga", "€5.00"}, {"Pangalink", "€5.00"}};
    EXPECT_EQ(CustomerReceipt::content(o, txns, session()).payments, payments);

    // Loyalty: only web-shop orders with a customer get the box.
    EXPECT_FALSE(CustomerReceipt::content(o, txns, session()).loyaltyBonus);
    o.platformType = "Shop";
    o.customer = CustomerUserModel{};
    // Zero is a value here, not an absence: the box is present and shows a bonus of 0.
    EXPECT_EQ(CustomerReceipt::content(o, txns, session()).loyaltyBonus, std::optional<double>(0));

    ReceiptSession s = session();
    // The programme gives 10 percent and at first counts the delivery fee but not the part paid by
    // bonus; the two switches are turned round further down.
    s.branch->loyaltyProgram = LoyaltyProgramDto{1, 1, 10, true, false, 30};
    o.deliveryDetails = DeliveryDetails{};
    o.deliveryDetails->deliveryFee = 5;
    o.orderPaymentMethods = ImmList<OrderPaymentModel>{payment("Bonus", 3, false), payment("Bonus", 1, true)};
    EXPECT_DOUBLE_EQ(CustomerReceipt::incomeBonus(o, s), 2.4); // 10% of 20 + 5 − the online-active 1
    // With no online-active entry, the plain bonus of 3 is taken off instead: 10% of 20 + 5 − 3 =
    // 2.2.
    o.orderPaymentMethods = ImmList<OrderPaymentModel>{payment("Bonus", 3, false)};
    EXPECT_DOUBLE_EQ(CustomerReceipt::incomeBonus(o, s), 2.2); // no online-active bonus: the bonus amount
    s.branch->loyaltyProgram->includeBonusPayment = true;
    s.branch->loyaltyProgram->includeDeliveryFee = false;
    // With both switches turned, the fee of 5 is left out and the bonus of 3 stays in, so the base
    // is the bare 20.
    EXPECT_DOUBLE_EQ(CustomerReceipt::incomeBonus(o, s), 2.0);

    // Tips link: the order's total, not the amount due; an unusable link prints no QR.
    EXPECT_EQ(CustomerReceipt::qrLink(o), "");
    o.updatedUser = EmployeeModel{};
    o.updatedUser->tipsLink = "https://tips.example/w/7";
    o.totalPrice = 12.5;
    o.discount = 2;
    // The amount has two decimals and ignores the discount of 2; a link based on the amount due
    // would end in 10.50.
    EXPECT_EQ(CustomerReceipt::qrLink(o), "https://tips.example/w/7?a=12.50");
    o.updatedUser->tipsLink = "https://tips.example/Mari Maasikas";
    // A space in the path is percent-encoded, so a link typed with a name in it still works.
    EXPECT_EQ(CustomerReceipt::qrLink(o), "https://tips.example/Mari%20Maasikas?a=12.50");
    o.updatedUser->tipsLink = "not a link";
    EXPECT_EQ(CustomerReceipt::qrLink(o), "");
    o.updatedUser->tipsLink = "";
    EXPECT_EQ(CustomerReceipt::qrLink(o), "");
}

TEST(CheckHeaderContent, ValuesByFormAndPlatform) {
    OrderPostDto o = order({}, OrderType::DineIn);
    o.table = TablePostModel{};
    o.table->table = TableModel{};
    o.table->table->name = "Laud 5";
    o.customer = CustomerUserModel{};
    o.customer->firstName = "Jaan";
    o.customer->lastName = "Tamm";
    o.customer->phoneNumber = "+372 555";
    o.clientName = "Wolt Klient";
    o.deadline = DateTime::tryParse("2026-12-14T18:05:00Z");
    // The bill is made at 20:33 local time, after the order was due.
    DateTime::setClock([] { return DateTime::tryParse("2026-12-14T18:33:00Z")->microsecondsSinceEpoch(); });

    // The same order is rendered in both forms, so each difference below comes from the form
    // alone.
    auto kitchen = CheckHeader::content(o, CheckForm::Kitchen, session());
    auto customer = CheckHeader::content(o, CheckForm::Customer, session());
    EXPECT_EQ(kitchen.tableName, QString("Laud 5"));
    EXPECT_FALSE(customer.tableName);
    EXPECT_EQ(kitchen.numberText, "Tellimuse nr: 17");
    EXPECT_EQ(customer.numberText, "4711");
    EXPECT_EQ(customer.caption, QString("Arve number"));
    // The order also has a client name, but outside the delivery platforms the customer record
    // comes first.
    EXPECT_EQ(kitchen.customerData, QString("Jaan Tamm, +372 555"));
    // A deadline stamped in UTC prints in this terminal's clock (Tallinn, UTC+2 in December).
    // The kitchen reads when the order is due, the bill when it was made.
    EXPECT_EQ(kitchen.timeValue, "20:05");
    EXPECT_EQ(customer.timeValue, "14.12.2026 20:33");
    EXPECT_EQ(customer.cashier, QString("Teenindaja: Mari Maasikas "));
    EXPECT_FALSE(kitchen.cashier);
    EXPECT_EQ(kitchen.typeWord, "Einestamine");
    EXPECT_FALSE(kitchen.platform);

    o.platformType = "Wolt";
    o.platformId = "W-1";
    auto wolt = CheckHeader::content(o, CheckForm::Customer, session());
    // For Wolt the order's client name replaces the customer's, while the phone number still comes
    // from the customer.
    EXPECT_EQ(wolt.customerData, QString("Wolt Klient, +372 555"));
    EXPECT_EQ(wolt.platform, QString("WOLT"));

    o.platformType = "Bolt";
    o.boltOrderDetails = BoltOrderModel{};
    o.boltOrderDetails->clientName = "Bolt Klient";
    // For Bolt the name comes from the Bolt details, and the customer's phone is not added to it.
    EXPECT_EQ(CheckHeader::content(o, CheckForm::Kitchen, session()).customerData, QString("Bolt Klient"));

    o.platformType = "Pos";
    o.type = OrderType::Quick;
    // Number and due time are removed so the fallbacks below are reached; the two dates added next
    // are there to show that the bill doesn't use them.
    o.id.reset();
    o.deadline.reset();
    o.created = DateTime::tryParse("2026-12-14T17:00:00Z");
    o.updated = DateTime::tryParse("2026-12-14T17:40:00Z");
    o.createdUser = EmployeeModel{};
    o.createdUser->firstName = "Kati";
    ReceiptSession s = session();
    s.branch->printerConfiguration = PrinterConfigurationDto{};
    // An empty upper text counts as none, so the header must not reserve a line for it.
    s.branch->printerConfiguration->customerReceiptUpperText = "";
    auto quick = CheckHeader::content(o, CheckForm::Customer, s);
    EXPECT_EQ(quick.typeWord, "Kiirtellimus") << "in Estonian, whatever the screen's language";
    EXPECT_EQ(quick.numberText, "");
    // Without a due time the kitchen reads "as soon as possible"; the bill is dated when it is
    // made, not by the order's last edit.
    EXPECT_EQ(quick.timeValue, "14.12.2026 20:33");
    // No translation is loaded, so the text comes back as its key.
    EXPECT_EQ(CheckHeader::content(o, CheckForm::Kitchen, s).timeValue, "orderInfo.asap");
    // Ends the fixed time for later tests. The content checked below has already been built and no
    // longer needs the clock.
    DateTime::setClock(nullptr);
    // The employee who created the order is named as cashier in place of the one seen earlier. The
    // trailing space stays even without a last name.
    EXPECT_EQ(quick.cashier, QString("Teenindaja: Kati "));
    EXPECT_FALSE(quick.upperText);
}

// A bill printed at the payment and reprinted the next day from the card or the list reads the
// time of the sale both times; an unpaid bill is dated when it prints.
TEST_F(CustomerReceiptTest, AReprintedBillIsDatedAtTheSaleAsTheFirstPrint) {
    auto paid = order({}, OrderType::PickUp);
    paid.paymentStatus = PaymentStatus::Paid;
    auto at = [](const char* iso) {
        TransactionModel t;
        t.created = DateTime::tryParse(iso);
        return t;
    };
    // The second payment, 18:33 UTC, dates the sale: 20:33 in Tallinn. The earlier one would print
    // 20:00.
    const ImmList<TransactionModel> txns{at("2026-12-14T18:00:00Z"), at("2026-12-14T18:33:00Z")};
    // One print four seconds after the payment and one the next day; both must show the same
    // minute.
    for (const char* printedAt : {"2026-12-14T18:33:04Z", "2026-12-15T09:10:00Z"}) {
        SCOPED_TRACE(printedAt);
        const auto clock = DateTime::tryParse(printedAt)->microsecondsSinceEpoch();
        // The time is captured by value because the clock is called later, while the header is
        // being built.
        DateTime::setClock([clock] { return clock; });
        EXPECT_EQ(CheckHeader::content(paid, CheckForm::Customer, session(), txns).timeValue,
                  "14.12.2026 20:33");
    }
    auto unpaid = paid;
    unpaid.paymentStatus = PaymentStatus::UnPaid;
    // Same transactions, but without the paid status they are ignored. The clock still stands at
    // the last time of the loop, 09:10 UTC, which prints as 11:10, so this check depends on the
    // order of the times above.
    EXPECT_EQ(CheckHeader::content(unpaid, CheckForm::Customer, session(), txns).timeValue,
              "15.12.2026 11:10");
    DateTime::setClock(nullptr);
}
