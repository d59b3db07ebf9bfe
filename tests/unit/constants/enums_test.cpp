#include "constants/filter_enums.h"
#include "constants/order_enums.h"
#include "constants/permission_type.h"
#include "constants/socket_events.h"
#include "constants/transaction_type.h"
#include "extensions/enum_extensions.h"
#include "extensions/orders_list_extension.h"
#include "extensions/string_extension.h"

#include <gtest/gtest.h>

TEST(Enums, WireNamesAndTextForms) {
    EXPECT_EQ(enumName(OrderStatus::CompletedUnpaid), "CompletedUnpaid");
    EXPECT_EQ(enumText(OrderStatus::New), "OrderStatus.New");
    EXPECT_EQ(enumNames<OrderStatus>().size(), 14u);
    EXPECT_EQ(enumNames<PermissionType>().size(), 40u);
    EXPECT_EQ(enumNames<SocketEvents>().size(), 27u);
    EXPECT_EQ(enumFromName<TransactionType>("SafeDrop"), TransactionType::SafeDrop);
    EXPECT_EQ(static_cast<int>(TransactionType::SafeDrop), 3);
    EXPECT_FALSE(enumFromName<OrderType>("pickup").has_value());
    EXPECT_EQ(enumText(SliderActionStatus::REDY), "SliderActionStatus.REDY");
}

TEST(Enums, PermissionCodes) {
    EXPECT_EQ(permissionCodetoEnum("m.roles"), PermissionType::MANAGE_ROLES);
    EXPECT_EQ(permissionCodetoEnum("v.possessions"), PermissionType::VIEW_POS_SESSIONS);
    EXPECT_EQ(permissionCodetoEnum("M.ROLES"), PermissionType::OTHER);
    EXPECT_EQ(permissionCodetoEnum(""), PermissionType::OTHER);
    for (auto p : enumValues<PermissionType>())
        if (p != PermissionType::OTHER)
            EXPECT_EQ(permissionCodetoEnum(permissionEnumToCode(p)), p);
    EXPECT_EQ(permissionEnumToCode(PermissionType::OTHER), "Other");
}

TEST(Enums, Extensions) {
    EXPECT_EQ(SocketEventExtension::event(SocketEvents::ORDER_PAYMENT_STATUS_CHANGED), "order_payment_status_changed");
    EXPECT_EQ(ProductFilterExtension::statuses(true).back(), ProductFilter::INACTIVE);
    EXPECT_EQ(ProductFilterExtension::statuses(false).back(), ProductFilter::SOLD_OUT);
    EXPECT_EQ(DrawerItemsExtension::needPermissions(DrawerItems::Shifts),
              std::vector<PermissionType>{PermissionType::VIEW_POS_SESSIONS});
    EXPECT_TRUE(DrawerItemsExtension::needPermissions(DrawerItems::Printers).empty());
    EXPECT_EQ(SliderActionStatusExtension::buttonStatus(SliderActionStatus::REDY), ButtonStatus::READY);
    EXPECT_FALSE(SliderActionStatusExtension::buttonStatus(SliderActionStatus::PRINT).has_value());
    EXPECT_EQ(ProductFiltersExtension::productStatus(ProductFilter::SOLD_OUT), ProductStatus::SoldOut);
    EXPECT_EQ(statusFilters().size(), 4u);
    EXPECT_EQ(weekFilters().back(), ReceiptsFilterType::CUSTOM);
}

TEST(StringExtension, RemoveExtraSpaces) {
    EXPECT_EQ(StringExtension::removeExtraSpaces("  two   words "), "two words");
    EXPECT_EQ(StringExtension::removeExtraSpaces("\ta  b\n c\t"), "a b\n c");
}

TEST(OrdersListExtensions, AddOrReplaceAndRemove) {
    struct O {
        int id;
        int v;
    };
    std::vector<O> list{{1, 0}, {2, 0}, {3, 0}};
    OrdersListExtensions::addOrReplaceOrder(list, O{2, 9});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].v, 9);
    OrdersListExtensions::addOrReplaceOrder(list, O{4, 1});
    EXPECT_EQ(list.back().id, 4);
    OrdersListExtensions::removeOrder(list, 7);
    OrdersListExtensions::removeOrder(list, 1);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().id, 2);
}
