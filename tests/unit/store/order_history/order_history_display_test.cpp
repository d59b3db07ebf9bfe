/*
 * Checks what the order history shows: the cells of a table row, and the timeline, amount lines
 * and product lines of the details view. The tests build history entries in memory, starting from
 * the shared entry() and local() helpers, and pass them straight to the display functions, so no
 * store or backend runs. Most expectations are translation keys rather than translated words,
 * which holds only while no translation is loaded. The one test that loads a locale therefore has
 * to unload it before it ends. Times are expected in the Tallinn zone, so the results depend on
 * the zone the tests run in.
 */
#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "pages/order_history_page/widgets/components/history_details_rules.h"
#include "providers/translation/translation_service.h"
#include "store/order_history_state/order_history_cells.h"
#include "support/preferences_fixture.h"
#include "unit/store/order_history/order_history_fakes.h"

#include <gtest/gtest.h>

using namespace historytest;

namespace {

OrderHistoryModel sold(OrderType type, OrderStatus status, PaymentStatus payment,
                       const char* platform = "Pos") {
    // Entry id 7 gives order id 507 by the rule in entry(); with the daily number 12 below, the
    // row's number reads "507 - 12".
    OrderHistoryModel e = entry(7, local(2024, 5, 15, 10, 5), status);
    e.type = type;
    e.platformType = platform;
    OrderHistoryDetailsModel details;
    details.paymentStatus = payment;
    details.dailyNumber = 12;
    e.orderHistoryDetails = details;
    return e;
}

OrderHistoryPaymentModel paid(const char* name, double amount) {
    OrderHistoryPaymentModel p;
    p.name = name;
    p.amount = amount;
    return p;
}

TEST(OrderHistoryCells, RowShowsStatusTypeModeAndTotal) {
    using namespace OrderHistoryCells;
    struct StatusCase {
        OrderType type;
        OrderStatus status;
        PaymentStatus payment;
        OrderStatus shown;
    };
    // Only a delivery that was paid yet closed as CompletedUnpaid is shown as NotDelivered. The
    // other rows change one condition each (payment, type, status) and keep their own status, so
    // loosening the rule breaks one of them.
    for (const auto& c : {
             StatusCase{OrderType::Delivery, OrderStatus::CompletedUnpaid, PaymentStatus::Paid,
                        OrderStatus::NotDelivered},
             StatusCase{OrderType::Delivery, OrderStatus::CompletedUnpaid, PaymentStatus::UnPaid,
                        OrderStatus::CompletedUnpaid},
             StatusCase{OrderType::PickUp, OrderStatus::CompletedUnpaid, PaymentStatus::Paid,
                        OrderStatus::CompletedUnpaid},
             StatusCase{OrderType::Delivery, OrderStatus::Completed, PaymentStatus::Paid,
                        OrderStatus::Completed},
         })
        EXPECT_EQ(shownStatus(sold(c.type, c.status, c.payment)), c.shown) << enumName(c.status);

    EXPECT_EQ(platformText(sold(OrderType::Delivery, OrderStatus::Completed, PaymentStatus::Paid, "Wolt")),
              "Wolt");
    // The platform is named only when the order came from elsewhere; these three values leave the
    // cell empty.
    for (const char* own : {"Shop", "Pos", "UnDefined"})
        EXPECT_TRUE(platformText(sold(OrderType::PickUp, OrderStatus::Completed, PaymentStatus::Paid, own))
                        .isEmpty());
    EXPECT_EQ(typeIcon(OrderType::Quick), "assets/icons/quick.png");
    // Online shares the dine-in icon but keeps a title of its own, so the icon alone does not tell
    // the two apart.
    EXPECT_EQ(typeIcon(OrderType::Online), "assets/icons/Dine_in.png");
    EXPECT_EQ(typeTitleKey(OrderType::Online), "orderType.online");
    EXPECT_EQ(modeIcon(OrderMode::Online), "assets/icons/cashdesk_online.png");
    EXPECT_EQ(modeTitleKey(OrderMode::Offline), "orderType.offlineMode");

    OrderHistoryModel e = sold(OrderType::Delivery, OrderStatus::Completed, PaymentStatus::Paid);
    e.totalPrice = 20;
    e.discount = 2;
    e.deliveryFee = 2.5;
    e.orderHistoryPaymentMethods = ImmList<OrderHistoryPaymentModel>({paid("Bonus", 1.5), paid("Cash", 19)});
    // 20 - 2 + 2.5 = 20.5 in the table. The details also subtract the payment named "Bonus": 20.5
    // - 1.5 = 19, which is what the cash payment covers.
    EXPECT_EQ(total(e), Decimal::parse("20.5")) << "the table keeps the bonus in";
    EXPECT_EQ(HistoryDetailsRules::amountToPay(e), Decimal::parse("19")) << "the details take it out";
    // The board's number: the order's id (not the history entry's own) and its daily number.
    EXPECT_EQ(numberText(e), "507 - 12");
    EXPECT_EQ(dateText(e.created), "15/05/24\n10:05");
    // A UTC stamp shows in the terminal's clock (Tallinn, UTC+3 in May), the day included.
    EXPECT_EQ(dateText(*DateTime::tryParse("2024-05-15T21:41:00Z")), "16/05/24\n00:41");
    EXPECT_EQ(employeeText(e), "-");

    OrderHistoryCustomerDetailsModel lastNameOnly;
    lastNameOnly.lastName = "Tamm";
    // A last name without a first name is not enough for the cell, which falls back to the same
    // dash as an absent employee.
    e.orderHistoryCustomerDetails = lastNameOnly;
    EXPECT_EQ(customerText(e), "-");
    // The daily number is stored in these details, so removing them takes away the second half of
    // the number.
    e.orderHistoryDetails.reset();
    EXPECT_EQ(numberText(e), "507") << "an entry without details shows the order's id alone";
}

TEST(HistoryDetailsRules, TimelineLabelsTheStepsByOrderType) {
    const auto t = [](int minute) { return local(2024, 5, 15, 10, minute); };
    // New appears twice on purpose: the first opens the order, the second follows Accepted and
    // must get a different label. The two closing steps cover the labels that depend on the order
    // type.
    const std::vector<ActionHistoryModel> steps = {{OrderStatus::New, t(0), 1},
                                                   {OrderStatus::Accepted, t(1), 1},
                                                   {OrderStatus::New, t(2), 1},
                                                   {OrderStatus::Completed, t(30), 1},
                                                   {OrderStatus::CompletedUnpaid, t(31), 1}};
    // Holds only what varies with the order type; labels, markers and times that are the same for
    // all types are checked directly in the loop.
    struct Case {
        OrderType type;
        QString completedIcon;
        QString completedLabel;
        QString unpaidLabel;
    };
    for (const auto& c :
         {Case{OrderType::PickUp, "assets/icons/picked_up.png", "orderStatus.pickedUp",
               OrderStatusExtension::titleKey(OrderStatus::CompletedUnpaid)},
          Case{OrderType::Delivery, "assets/icons/delivered.png", "orderStatus.delivered",
               "orderStatus.notDelivered"},
          Case{OrderType::Quick, OrderStatusExtension::icon(OrderStatus::Completed).value_or(""),
               OrderStatusExtension::titleKey(OrderStatus::Completed),
               OrderStatusExtension::titleKey(OrderStatus::CompletedUnpaid)}}) {
        const auto views = HistoryDetailsRules::timeline(steps, c.type);
        // One view is made per step, and the fatal check keeps the indexing below within range.
        ASSERT_EQ(views.size(), 5u);
        EXPECT_EQ(views[0].labelKey, OrderStatusExtension::titleKey(OrderStatus::New));
        EXPECT_EQ(views[2].labelKey, "orderStatus.readyForPrepare");
        EXPECT_EQ(views[3].icon, c.completedIcon);
        EXPECT_EQ(views[3].labelKey, c.completedLabel);
        EXPECT_EQ(views[3].marker, "assets/icons/check_box.png");
        EXPECT_EQ(views[4].labelKey, c.unpaidLabel);
        EXPECT_EQ(views[4].marker, "assets/icons/rejected.png");
        EXPECT_EQ(views[3].timeText, "15/05/2024 10:30");
    }
    // A step stamped in UTC reads in the terminal's clock.
    const std::vector<ActionHistoryModel> utc = {
        {OrderStatus::New, *DateTime::tryParse("2024-05-15T11:25:00Z"), 1}};
    // 11:25 UTC is 14:25 in Tallinn, which is three hours ahead in May.
    EXPECT_EQ(HistoryDetailsRules::timeline(utc, OrderType::Delivery)[0].timeText, "15/05/2024 14:25");
    OrderHistoryModel startsAccepted = entry(1, t(0));
    startsAccepted.orderHistoryActions = ImmList<ActionHistoryModel>({{OrderStatus::Accepted, t(1), 1}});
    // The recorded actions begin with Accepted, so a New step is put in front of them, making 2.
    // The next entry already begins with New and gets no extra step.
    EXPECT_EQ(HistoryDetailsRules::completedSteps(startsAccepted).size(), 2u);
    OrderHistoryModel startsNew = entry(1, t(0));
    startsNew.orderHistoryActions = ImmList<ActionHistoryModel>({{OrderStatus::New, t(0), 1}});
    EXPECT_EQ(HistoryDetailsRules::completedSteps(startsNew).size(), 1u);
}

TEST(HistoryDetailsRules, EachStatusChangeIsOneStep) {
    const auto t = [](int minute) { return local(2024, 5, 15, 10, minute); };
    // An edit saved in preparation repeats the status; a New after Accepted is a change.
    OrderHistoryModel edited = entry(1, t(0));
    // Six actions give five steps: a leading New is added at the entry's creation time, then the
    // second InPreparation and the second Ready are dropped. Only neighbours are compared, so the
    // New after Accepted survives although New was already shown.
    edited.orderHistoryActions = ImmList<ActionHistoryModel>({{OrderStatus::Accepted, t(1), 1},
                                                              {OrderStatus::New, t(2), 1},
                                                              {OrderStatus::InPreparation, t(3), 1},
                                                              {OrderStatus::InPreparation, t(9), 1},
                                                              {OrderStatus::Ready, t(15), 1},
                                                              {OrderStatus::Ready, t(16), 1}});
    std::vector<std::pair<OrderStatus, DateTime>> shown;
    // Times are compared along with statuses, because a run of equal statuses must keep its first
    // time: minute 3 and not 9, minute 15 and not 16.
    for (const auto& step : HistoryDetailsRules::completedSteps(edited))
        shown.emplace_back(step.status, step.created);
    EXPECT_EQ(shown, (std::vector<std::pair<OrderStatus, DateTime>>{{OrderStatus::New, t(0)},
                                                                    {OrderStatus::Accepted, t(1)},
                                                                    {OrderStatus::New, t(2)},
                                                                    {OrderStatus::InPreparation, t(3)},
                                                                    {OrderStatus::Ready, t(15)}}));
}

// Each amount line as its label, "|" for a divider.
std::vector<QString> labels(const OrderHistoryModel& e) {
    std::vector<QString> out;
    // A text box has its content in detail, not in label, so it is put in brackets to stay
    // distinct from a label with the same words.
    for (const auto& line : HistoryDetailsRules::amountLines(e))
        out.push_back(line.kind == TotalsLine::Kind::Divider   ? QStringLiteral("|")
                      : line.kind == TotalsLine::Kind::TextBox ? QStringLiteral("[") + line.detail + "]"
                                                               : line.label);
    return out;
}

TEST(HistoryDetailsRules, AmountLinesFollowDiscountBonusFeeAndPayment) {
    OrderHistoryModel plain = sold(OrderType::DineIn, OrderStatus::Completed, PaymentStatus::Paid);
    plain.totalPrice = 12;
    plain.orderHistoryPaymentMethods = ImmList<OrderHistoryPaymentModel>({paid("Cash", 12)});
    EXPECT_EQ(labels(plain), (std::vector<QString>{"dataTable.total", "|", "orderInfo.paid", "Cash"}));

    // The discount splits the sum in two: a subtotal before it and an amount to pay after it, in
    // place of the single total line.
    OrderHistoryModel discounted = plain;
    discounted.discount = 2;
    EXPECT_EQ(labels(discounted),
              (std::vector<QString>{"orderInfo.subtotal", "orderInfo.discount", "|",
                                    "orderCustomFilter.toPay", "|", "orderInfo.paid", "Cash"}));

    OrderHistoryModel bonus = plain;
    bonus.orderHistoryPaymentMethods =
        ImmList<OrderHistoryPaymentModel>({paid("Bonus", 2), paid("Cash", 10)});
    EXPECT_EQ(labels(bonus), (std::vector<QString>{"orderInfo.subtotal", "Cashback", "|", "dataTable.total",
                                                   "|", "orderInfo.paid", "Bonus", "Cash"}));
    // Index 3 is the total line, after subtotal, Cashback and the divider: 12 - 2 = 10. The bonus
    // is still listed among the payments.
    EXPECT_EQ(*HistoryDetailsRules::amountLines(bonus)[3].amount, Decimal(10LL));

    OrderHistoryModel drive = sold(OrderType::Delivery, OrderStatus::Completed, PaymentStatus::Paid, "Shop");
    drive.mode = OrderMode::Online;
    drive.totalPrice = 20;
    // The three fee values agree with each other: 3.9 less 20% is 3.12. The total adds the
    // discounted fee, 20 + 3.12 = 23.12, while the fee line shows the full 3.9.
    drive.deliveryFee = 3.12;
    drive.woltDriveDeliveryWithoutDiscount = 3.9;
    drive.woltDriveDeliveryDiscountPercent = 20;
    drive.orderHistoryDeliveryDetails = OrderHistoryDeliveryDetailsModel{};
    // The fee and its Wolt Drive discount stand above the total that holds them, listed once.
    const auto driveLines = HistoryDetailsRules::amountLines(drive);
    // No payment methods were set, so the "paid" heading stands with nothing under it.
    EXPECT_EQ(labels(drive), (std::vector<QString>{"orderInfo.subtotal", "deliveryTab.deliveryFee",
                                                   "deliveryTab.deliveryDiscountPercent",
                                                   "deliveryTab.deliveryDiscountedFee", "|",
                                                   "orderCustomFilter.toPay", "|", "orderInfo.paid"}));
    EXPECT_EQ(*driveLines[1].amount, Decimal::parse("3.9")) << "the fee before the discount";
    EXPECT_EQ(*driveLines[5].amount, Decimal::parse("23.12"));

    OrderHistoryModel unpaid = sold(OrderType::Quick, OrderStatus::CompletedUnpaid, PaymentStatus::UnPaid);
    unpaid.totalPrice = 8;
    // The details are copied, given a reason and put back, so the payment status set by sold()
    // stays in place.
    auto details = *unpaid.orderHistoryDetails;
    details.reason = "Kliendil polnud raha";
    unpaid.orderHistoryDetails = details;
    // Nothing was paid: the heading names the payment status, not "Paid".
    EXPECT_EQ(labels(unpaid), (std::vector<QString>{"dataTable.total", "|", "orderInfo.paymentStatus",
                                                    PaymentStatusExtension::titleKey(PaymentStatus::UnPaid),
                                                    "orderInfo.reason", "[Kliendil polnud raha]"}));
    // Without a reason both the reason heading and its text box are left out, not shown empty.
    OrderHistoryModel rejected = sold(OrderType::PickUp, OrderStatus::Rejected, PaymentStatus::UnPaid);
    rejected.totalPrice = 14.5;
    EXPECT_EQ(labels(rejected),
              (std::vector<QString>{"dataTable.total", "|", "orderInfo.paymentStatus",
                                    PaymentStatusExtension::titleKey(PaymentStatus::UnPaid)}));
}

TEST(HistoryDetailsRules, LinesSkipDeletedOnesAndSpellOutOptions) {
    OrderHistoryModel e = entry(1, local(2024, 5, 15, 10));
    OrderHistoryProductModel soup;
    soup.quantity = 2;
    soup.price = 4.5;
    soup.discountedPrice = 4;
    soup.nameTranslations = *localized_name::decode(R"({"en":"Soup","et":"Supp"})");
    ProductOptionHistoryDto cheese;
    cheese.quantity = 2;
    cheese.unit = "g";
    cheese.optionGroupQuantity = 50;
    cheese.price = 0.75;
    cheese.nameTranslations = *localized_name::decode(R"({"en":"Cheese","et":"Juust"})");
    soup.options = ImmList<ProductOptionHistoryDto>({cheese});
    // Copied from the soup so that the deleted flag is the only difference; if the flag were
    // ignored, two views would come back.
    OrderHistoryProductModel gone = soup;
    gone.isDeleted = true;
    e.orderHistoryProducts = ImmList<OrderHistoryProductModel>({gone, soup});

    const auto views = HistoryDetailsRules::lines(e, "en");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].name, "Soup");
    // The line uses the discounted price: 2 x 4 = 8, not 2 x 4.5 = 9.
    EXPECT_EQ(views[0].amountText, DecimalHelper::toCurrency(Decimal(8LL)));
    ASSERT_EQ(views[0].options.size(), 1u);
    // Options are named in the interface language, like their lines.
    EXPECT_EQ(views[0].options[0].text, "2x Cheese (50g)");
    EXPECT_EQ(HistoryDetailsRules::lines(e, "et")[0].options[0].text, "2x Juust (50g)");
    // 2 x 0.75 = 1.5: the option's own quantity counts, but the amount is not multiplied again by
    // the 2 soups.
    EXPECT_EQ(views[0].options[0].amountText, DecimalHelper::toCurrency(Decimal::parse("1.5")));
}

// The option's unit follows the interface language too ("pcs" reads "шт." in Russian), as on the
// pay tab and the card.
using HistoryOptionUnits = PreferencesFixture;

TEST_F(HistoryOptionUnits, FollowTheInterfaceLanguage) {
    OrderHistoryModel e = entry(1, local(2024, 5, 15, 10));
    OrderHistoryProductModel burger;
    burger.quantity = 1;
    burger.price = 9.5;
    burger.nameTranslations = *localized_name::decode(R"({"en":"Burger","ru":"Бургер"})");
    ProductOptionHistoryDto cheese;
    cheese.quantity = 2;
    cheese.unit = "pcs";
    cheese.optionGroupQuantity = 1;
    cheese.price = 1;
    cheese.nameTranslations = *localized_name::decode(R"({"en":"Extra cheese","ru":"Доп. сыр"})");
    burger.options = ImmList<ProductOptionHistoryDto>({cheese});
    e.orderHistoryProducts = ImmList<OrderHistoryProductModel>({burger});
    // Two settings are involved: the language passed to lines() picks the names, while the unit is
    // translated through the locale set here. The service is a shared instance, so the locale
    // would leak into later tests. The check below is non-fatal, so unload() is reached even when
    // it fails.
    TranslationService::instance().setLocale(QStringLiteral("ru"), QStringLiteral("RU"));
    EXPECT_EQ(HistoryDetailsRules::lines(e, "ru")[0].options[0].text, "2x Доп. сыр (1шт.)");
    // The other tests expect no translation.
    TranslationService::instance().unload();
}

} // namespace
