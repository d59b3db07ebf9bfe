/*
 * Pins the mappings from order enums to translation keys, icon paths and colours. The functions
 * under test are static and depend on the enum value, plus a dark-theme flag for colours, so the
 * cases need neither preferences nor a loaded language. Keys are compared as plain text and
 * colours as packed numbers. The status table is tied to the size of its enum, while the
 * translation key test takes sample values.
 */
#include "extensions/order_display_extension.h"

#include <gtest/gtest.h>

namespace {
// Packs a colour as 0xAARRGGBB so that it can be compared with the literals in the tables. Alpha
// comes first: 0x1A408CFF has alpha 0x1A, 26 of 255, or about 10 percent.
QRgb rgba(const QColor& c) {
    return c.rgba();
}
} // namespace

TEST(OrderDisplay, TranslationKeys) {
    // The tabs draw on the groups keywords, orderStatus and orderType, so their keys cannot be
    // formed by putting one prefix before the enum name.
    EXPECT_EQ(OrderTabBarExtension::translationKey(OrderTabBarType::CUSTOMERS), "keywords.customers");
    EXPECT_EQ(OrderTabBarExtension::translationKey(OrderTabBarType::RECEIPT), "keywords.receipt");
    EXPECT_EQ(OrderTabBarExtension::translationKey(OrderTabBarType::PAY), "orderStatus.pay");
    EXPECT_EQ(OrderTabBarExtension::translationKey(OrderTabBarType::DELIVERY), "orderType.delivery");
    EXPECT_EQ(ProductStatusExtension::translationKey(ProductStatus::SoldOut), "productStatusEnums.SoldOut");
    EXPECT_EQ(OptionStatusEnumExtension::translationKey(OptionStatusEnum::Active),
              "optionsStatusEnum.Active");
    EXPECT_EQ(PlatformFilterTypeExtension::translationKey(PlatformFilterType::WOLT),
              "platformFilterType.WOLT");
    EXPECT_EQ(SliderActionStatusExtension::titleKey(SliderActionStatus::REDY), "keywords.ready");
    EXPECT_EQ(SliderActionStatusExtension::titleKey(SliderActionStatus::PRINT), "newOrderPage.printKitchen");
    // Here the key is not the enum name: LAST_WEEK becomes "lastWeek", whereas SoldOut, Active and
    // WOLT above appear in their keys unchanged.
    EXPECT_EQ(ReceiptsFilterTypeExtension::titleKey(ReceiptsFilterType::LAST_WEEK),
              "receiptsFilterType.lastWeek");
    EXPECT_EQ(PaymentStatusExtension::titleKey(PaymentStatus::UnPaid), "orderPaymentStatus.unpaid");
}

TEST(OrderDisplay, OrderStatusTable) {
    // Expected values for one status. An empty title or secondary means that there is no text, and
    // a null icon means that there is no icon. A secondary colour of 0 is fully transparent; a
    // default-constructed QColor would not match it, as that packs to opaque black, 0xFF000000.
    struct Row {
        OrderStatus status;
        const char* title;
        const char* secondary;
        const char* icon;
        QRgb light, dark, secondaryLight, secondaryDark;
    };
    // Two rows depend on the theme: Canceled in its main colour and InDelivery in its secondary
    // one, where the light value 0x66212735 has alpha 102 of 255, or 40 percent. The others repeat
    // the same number for light and dark.
    const Row rows[] = {
        {OrderStatus::New, "orderStatus.created", "orderStatus.new", "assets/icons/accepted.png", 0xFFF8F8F8,
         0xFFF8F8F8, 0xFFFF5C5C, 0xFFFF5C5C},
        {OrderStatus::Accepted, "orderStatus.accepted", "orderStatus.scheduled",
         "assets/icons/accepted_order.png", 0xFFF8F8F8, 0xFFF8F8F8, 0xFF408CFF, 0xFF408CFF},
        {OrderStatus::InPreparation, "orderStatus.inPreparation", "orderStatus.inPreparation",
         "assets/icons/cook.png", 0xFFF8F8F8, 0xFFF8F8F8, 0xFFFFD335, 0xFFFFD335},
        {OrderStatus::Ready, "keywords.ready", "keywords.ready", "assets/icons/timer.png", 0xFFF8F8F8,
         0xFFF8F8F8, 0xFF6DCD77, 0xFF6DCD77},
        {OrderStatus::Delivered, "orderStatus.delivered", "", "assets/icons/delivered.png", 0xFF6DCD77,
         0xFF6DCD77, 0, 0},
        {OrderStatus::NotDelivered, "orderStatus.notDelivered", "", "assets/icons/rejected_circle.png",
         0xFFFF5C5C, 0xFFFF5C5C, 0, 0},
        {OrderStatus::PickedUp, "orderStatus.pickedUp", "", "assets/icons/picked_up.png", 0xFFF8F8F8,
         0xFFF8F8F8, 0, 0},
        {OrderStatus::InDelivery, "orderStatus.inDelivery", "orderStatus.inDelivery",
         "assets/icons/delivery.png", 0xFFF8F8F8, 0xFFF8F8F8, 0x66212735, 0xFF858DA0},
        {OrderStatus::Completed, "orderStatus.completed", "", "assets/icons/delivered.png", 0xFF6DCD77,
         0xFF6DCD77, 0, 0},
        {OrderStatus::CompletedUnpaid, "orderStatus.completedUnpaid", "", "assets/icons/rejected_circle.png",
         0xFF408CFF, 0xFF408CFF, 0, 0},
        {OrderStatus::Rejected, "orderStatus.rejected", "", "assets/icons/rejected_circle.png", 0xFFFF5C5C,
         0xFFFF5C5C, 0, 0},
        {OrderStatus::Canceled, "orderStatus.canceled", "", "assets/icons/rejected_circle.png", 0xFF212735,
         0xFFDEDFE1, 0, 0},
        {OrderStatus::SentToBolt, "", "", "assets/icons/rejected_circle.png", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
        {OrderStatus::None, "orderStatus.none", "", nullptr, 0xFFF8F8F8, 0xFFF8F8F8, 0, 0},
    };
    // A status added to the enum without a row here fails at once. Only the counts are compared,
    // so each status must have exactly one row.
    ASSERT_EQ(std::size(rows), enumNames<OrderStatus>().size());
    for (const auto& r : rows) {
        // The rows share the same assertions, so the name is what tells a failing row from the
        // others.
        const auto name = enumName(r.status);
        EXPECT_EQ(OrderStatusExtension::titleKey(r.status), r.title) << name;
        EXPECT_EQ(OrderStatusExtension::secondaryTitleKey(r.status), r.secondary) << name;
        // icon() returns an optional. For None it must hold no value at all, which is not the same
        // as holding an empty path.
        if (r.icon)
            EXPECT_EQ(OrderStatusExtension::icon(r.status), QString::fromLatin1(r.icon)) << name;
        else
            EXPECT_FALSE(OrderStatusExtension::icon(r.status).has_value()) << name;
        EXPECT_EQ(rgba(OrderStatusExtension::color(r.status, false)), r.light) << name;
        EXPECT_EQ(rgba(OrderStatusExtension::color(r.status, true)), r.dark) << name;
        EXPECT_EQ(rgba(OrderStatusExtension::secondaryColor(r.status, false)), r.secondaryLight) << name;
        EXPECT_EQ(rgba(OrderStatusExtension::secondaryColor(r.status, true)), r.secondaryDark) << name;
    }
    // Empty keys stay empty text rather than going through the translator.
    EXPECT_TRUE(OrderStatusExtension::title(OrderStatus::SentToBolt).isEmpty());
    // Completed has a title but no secondary one, while SentToBolt above has neither.
    EXPECT_TRUE(OrderStatusExtension::secondaryTitle(OrderStatus::Completed).isEmpty());
}

TEST(OrderDisplay, TypeModeAndTabColours) {
    struct Row {
        OrderType type;
        QRgb light, dark;
    };
    // The light colours are opaque and the dark ones are tints with alpha 0x1A, except for Quick,
    // which uses the same tint in both themes. DineIn and Online share their colours.
    for (const auto& r :
         {Row{OrderType::Delivery, 0xFFDBE9FF, 0x1A408CFF}, Row{OrderType::DineIn, 0xFFE7FFE8, 0x1A6DCD77},
          Row{OrderType::Online, 0xFFE7FFE8, 0x1A6DCD77}, Row{OrderType::PickUp, 0xFFFFF6DE, 0x1AFFD335},
          Row{OrderType::Quick, 0x1AFF5C5C, 0x1AFF5C5C}}) {
        EXPECT_EQ(rgba(OrderTypeExtension::color(r.type, false)), r.light) << enumName(r.type);
        EXPECT_EQ(rgba(OrderTypeExtension::color(r.type, true)), r.dark) << enumName(r.type);
    }
    // Offline mode has the same pair of colours as the PickUp type above.
    EXPECT_EQ(rgba(OrderModeExtension::color(OrderMode::Offline, false)), 0xFFFFF6DEu);
    EXPECT_EQ(rgba(OrderModeExtension::color(OrderMode::Offline, true)), 0x1AFFD335u);
    EXPECT_EQ(rgba(StatusColorExtension::statusIndicatorColor(OrderTabStatus::Done, true)), 0xFF6DCD77u);
    // Alpha 0x80 is 128 of 255, so Pending and InProgress are about half transparent, while Done
    // is opaque.
    EXPECT_EQ(rgba(StatusColorExtension::statusIndicatorColor(OrderTabStatus::Pending, false)), 0x80212735u);
    EXPECT_EQ(rgba(StatusColorExtension::statusIndicatorColor(OrderTabStatus::InProgress, true)),
              0x80FFFFFFu);
}
