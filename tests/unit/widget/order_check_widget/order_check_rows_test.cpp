#include "widget/order_check_widget/order_check_rows.h"

#include "providers/translation/translation_service.h"
#include "support/preferences_fixture.h"
#include "widget/order_check_widget/order_check_model.h"
#include "widget/printer_check_widget/receipt_format.h"

#include "unit/widget/printer_check_widget/receipt_fixtures.h"

#include <gtest/gtest.h>

using namespace receipt_fixtures;

namespace {

// "H0 N L(Supp)/ ..." — H<course> header, N new marker, L(name) line with "/" for a divider.
std::string describe(const std::vector<BillRow>& rows) {
    std::string out;
    for (const auto& r : rows) {
        if (!out.empty())
            out += " ";
        switch (r.kind) {
        case BillRow::Kind::CourseHeader:
            out += "H" + std::to_string(r.courseIndex);
            break;
        case BillRow::Kind::NewMarker:
            out += "N";
            break;
        case BillRow::Kind::Line:
            out += "L(" + r.line->product->name("et") + ")" + (r.divider ? "/" : "");
            break;
        }
    }
    return out;
}

EmployeeModel courier(std::int64_t id, const std::string& first, const std::string& phone) {
    EmployeeModel e;
    e.id = id;
    e.firstName = first;
    e.lastName = "";
    e.phoneNumber = phone;
    return e;
}

} // namespace

TEST(OrderCheckRows, CoursesMarkersAndDividers) {
    const auto a = product(1, "A", 1), b = product(2, "B", 1), c = product(3, "C", 1), d = product(4, "D", 1);
    const auto o = order({line(a, 1, 0, 0), marked(line(b, 1, 0, 1), true, false, false), line(c, 1, 0, 2),
                          line(d, 1, 1, 0), marked(line(a, 1, 1, 1), false, false, true)});
    // The last course of all lines gets a divider under every line; others all but the last.
    EXPECT_EQ(describe(OrderCheck::rows(o, true)), "H0 L(A) N L(B)/ L(C) H1 L(D)/ L(A)/");
    // Without changes the removed line is gone, and with it nothing else changes.
    EXPECT_EQ(describe(OrderCheck::rows(o, false)), "H0 L(A) L(B)/ L(C) H1 L(D)/");

    // Removed lines count for the last position: course 1 holds only a removed line.
    const auto p = order({line(a, 1, 0, 0), line(b, 1, 0, 1), marked(line(c, 1, 1, 0), false, false, true)});
    EXPECT_EQ(describe(OrderCheck::rows(p, false)), "L(A)/ L(B)");
}

TEST(OrderCheckRows, CourierAndEmployee) {
    OrderPostDto o = order({}, OrderType::Delivery);
    const std::vector<EmployeeModel> couriers = {courier(1, " Juku ", "+372 1"), courier(2, "Mati", "+372 2"),
                                                 courier(2, "Mati teine", "+372 3")};
    EXPECT_FALSE(OrderCheck::courierName(o, couriers));
    o.deliveryDetails = DeliveryDetails{};
    o.deliveryDetails->courierId = 1;
    EXPECT_EQ(OrderCheck::courierName(o, couriers), QString("Juku"));
    EXPECT_EQ(OrderCheck::courierPhoneNumber(o, couriers), QString("+372 1"));
    o.deliveryDetails->courierId = 2;
    EXPECT_FALSE(OrderCheck::courierName(o, couriers)) << "two matching couriers: none";

    o.platformType = "Bolt";
    o.boltOrderDetails = BoltOrderModel{};
    o.boltOrderDetails->courierPhone = "+372 9";
    EXPECT_FALSE(OrderCheck::courierName(o, couriers));
    EXPECT_EQ(OrderCheck::courierPhoneNumber(o, couriers), QString("+372 9"));

    o.updatedUser = EmployeeModel{};
    o.updatedUser->firstName = "Mari";
    o.updatedUser->lastName = "Maasikas";
    o.orderStatus = OrderStatus::New;
    EXPECT_FALSE(OrderCheck::employeeName(o));
    o.orderStatus = OrderStatus::Accepted;
    EXPECT_EQ(OrderCheck::employeeName(o), QString("Mari M."));
    o.updatedUser->lastName.reset();
    EXPECT_EQ(OrderCheck::employeeName(o), QString("Mari"));
}

// The bill on the pay tab and in the list's details names an option and its unit in the interface
// language, as the card does; the printed receipt keeps the "et" name and the unit as stored.
using OrderCheckLanguage = PreferencesFixture;

TEST_F(OrderCheckLanguage, OptionNamesAndUnitsFollowTheInterfaceLanguage) {
    auto cheese = option("Lisajuust", 2, 1.5, std::nullopt, 1, "pcs");
    cheese.option->nameTranslations =
        LocalizedNames{{"et", Json("Lisajuust")}, {"en", Json("Extra cheese")}, {"ru", Json("Доп. сыр")}};
    const auto o = order({withOptions(line(product(1, "Burger", 9.5)), {cheese})});
    auto& service = TranslationService::instance();
    const struct {
        const char* language;
        const char* country;
        QString shown;
    } cases[] = {
        {"en", "US", QStringLiteral("2x Extra cheese (1pcs)")},
        {"ru", "RU", QStringLiteral("2x Доп. сыр (1шт.)")},
        {"et", "EE", QStringLiteral("2x Lisajuust (1tk)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        service.setLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country));
        OrderCheckModel bill;
        bill.setOrder(o, false, {}, c.language);
        const QVariantList options = bill.rows().back().toMap().value(QStringLiteral("options")).toList();
        ASSERT_EQ(options.size(), 1);
        EXPECT_EQ(options[0].toMap().value(QStringLiteral("text")).toString(), c.shown);
        // Printed: the "et" name, a whole count and the Estonian unit, whatever the screen's language.
        EXPECT_EQ(receipt_format::optionLabel(cheese), QStringLiteral("Lisajuust (1 tk)"));
    }
    // The other tests expect no translation.
    service.unload();
}
