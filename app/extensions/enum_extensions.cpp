#include "extensions/enum_extensions.h"

#include <cctype>

std::vector<OrderStatus> statusFilters() {
    return {OrderStatus::Completed, OrderStatus::CompletedUnpaid, OrderStatus::Rejected, OrderStatus::Canceled};
}

std::vector<ReceiptsFilterType> weekFilters() { return enumValues<ReceiptsFilterType>(); }

std::vector<ProductFilter> ProductFilterExtension::statuses(bool isWolt) {
    return {ProductFilter::ALL, ProductFilter::ACTIVE, isWolt ? ProductFilter::INACTIVE : ProductFilter::SOLD_OUT};
}

std::optional<ProductStatus> ProductFiltersExtension::productStatus(ProductFilter filter) {
    switch (filter) {
    case ProductFilter::ACTIVE:
        return ProductStatus::Active;
    case ProductFilter::INACTIVE:
        return ProductStatus::Inactive;
    case ProductFilter::SOLD_OUT:
        return ProductStatus::SoldOut;
    case ProductFilter::ALL:
        break;
    }
    return std::nullopt;
}

std::vector<PermissionType> DrawerItemsExtension::needPermissions(DrawerItems item) {
    if (item == DrawerItems::Shifts)
        return {PermissionType::VIEW_POS_SESSIONS};
    return {};
}

std::optional<ButtonStatus> SliderActionStatusExtension::buttonStatus(SliderActionStatus action) {
    using S = SliderActionStatus;
    using B = ButtonStatus;
    switch (action) {
    case S::REJECT:
        return B::REJECT;
    case S::ACCEPT:
        return B::APPROVE;
    case S::CANCEL:
        return B::CANCEL;
    case S::PICKED_UP:
        return B::PICKED_UP;
    case S::COOK:
        return B::COOK;
    case S::REDY:
        return B::READY;
    case S::PAY:
        return B::PAY;
    case S::DELIVERY_DETAILS:
        return B::ATTACH_DELIVERY_DETAILS;
    case S::DELIVERED:
        return B::DELIVERED;
    case S::NOT_DELIVERED:
        return B::NOT_DELIVERED;
    case S::PRINT:
    case S::EDIT:
        break;
    }
    return std::nullopt;
}

std::string SocketEventExtension::event(SocketEvents e) {
    std::string name = enumName(e);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
