#include "extensions/order_display_extension.h"

#include "extensions/double_extension.h"

#include <QCoreApplication>

namespace {

template <WireEnum E> QString prefixed(const char* prefix, E value) {
    return QString::fromLatin1(prefix) + QString::fromStdString(enumName(value));
}

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb offWhite = 0xFFF8F8F8;
constexpr QRgb transparent = 0x00000000;
constexpr QRgb red = 0xFFFF5C5C;
constexpr QRgb blue = 0xFF408CFF;
constexpr QRgb yellow = 0xFFFFD335;
constexpr QRgb green = 0xFF6DCD77;

} // namespace

QString BoardOrderTypeExtension::translationKey(BoardOrderType value) {
    return prefixed("boardOrderType.", value);
}
QString ModeFilterTypeExtension::translationKey(ModeFilterType value) {
    return prefixed("modeFilterType.", value);
}
QString PaymentStatusFilterTypeExtension::translationKey(PaymentStatusFilterType value) {
    return prefixed("paymentStatusFilterType.", value);
}
QString PlatformFilterTypeExtension::translationKey(PlatformFilterType value) {
    return prefixed("platformFilterType.", value);
}
QString OptionStatusEnumExtension::translationKey(OptionStatusEnum value) {
    return prefixed("optionsStatusEnum.", value);
}
QString ProductFiltersExtension::translationKey(ProductFilter value) {
    return prefixed("productFilterEnums.", value);
}
QString ProductStatusExtension::translationKey(ProductStatus value) {
    return prefixed("productStatusEnums.", value);
}

QString DashboardStatusExtension::titleKey(DashboardStatus value) {
    switch (value) {
    case DashboardStatus::All:
        return QStringLiteral("orderStatus.all");
    case DashboardStatus::NEW:
        return QStringLiteral("orderStatus.new");
    case DashboardStatus::SCHEDULED:
        return QStringLiteral("orderStatus.scheduled");
    case DashboardStatus::IN_PREPARATION:
        return QStringLiteral("orderStatus.inPreparation");
    case DashboardStatus::READY:
        return QStringLiteral("keywords.ready");
    case DashboardStatus::DELIVERY:
        return QStringLiteral("orderType.delivery");
    }
    return {};
}

QString OrderTabBarExtension::translationKey(OrderTabBarType value) {
    switch (value) {
    case OrderTabBarType::DELIVERY:
        return QStringLiteral("orderType.delivery");
    case OrderTabBarType::PAY:
        return QStringLiteral("orderStatus.pay");
    case OrderTabBarType::CUSTOMERS:
    case OrderTabBarType::RECEIPT:
        break;
    }
    return QStringLiteral("keywords.") + QString::fromStdString(enumName(value)).toLower();
}

QString PaymentStatusExtension::titleKey(PaymentStatus value) {
    switch (value) {
    case PaymentStatus::UnPaid:
        return QStringLiteral("orderPaymentStatus.unpaid");
    case PaymentStatus::Paid:
        return QStringLiteral("orderPaymentStatus.paid");
    case PaymentStatus::Refunded:
        return QStringLiteral("orderPaymentStatus.refunded");
    }
    return {};
}
QString PaymentStatusExtension::title(PaymentStatus value) {
    return translateKey(titleKey(value));
}

QString ReceiptsFilterTypeExtension::titleKey(ReceiptsFilterType value) {
    switch (value) {
    case ReceiptsFilterType::TODAY:
        return QStringLiteral("receiptsFilterType.today");
    case ReceiptsFilterType::YESTERDAY:
        return QStringLiteral("receiptsFilterType.yesterday");
    case ReceiptsFilterType::THIS_WEEK:
        return QStringLiteral("receiptsFilterType.thisWeek");
    case ReceiptsFilterType::LAST_WEEK:
        return QStringLiteral("receiptsFilterType.lastWeek");
    case ReceiptsFilterType::CUSTOM:
        return QStringLiteral("receiptsFilterType.custom");
    }
    return {};
}
QString ReceiptsFilterTypeExtension::title(ReceiptsFilterType value) {
    return translateKey(titleKey(value));
}

QString SliderActionStatusExtension::titleKey(SliderActionStatus value) {
    using S = SliderActionStatus;
    switch (value) {
    case S::REJECT:
        return QStringLiteral("orderStatus.reject");
    case S::ACCEPT:
        return QStringLiteral("keywords.accept");
    case S::CANCEL:
        return QStringLiteral("keywords.cancel");
    case S::PICKED_UP:
        return QStringLiteral("orderStatus.pickedUp");
    case S::PRINT:
        return QStringLiteral("newOrderPage.printKitchen");
    case S::EDIT:
        return QStringLiteral("keywords.edit");
    case S::COOK:
        return QStringLiteral("orderStatus.cook");
    case S::REDY:
        return QStringLiteral("keywords.ready");
    case S::PAY:
        return QStringLiteral("orderStatus.pay");
    case S::DELIVERY_DETAILS:
        return QStringLiteral("orderStatus.deliveryDetails");
    case S::DELIVERED:
        return QStringLiteral("orderStatus.delivered");
    case S::NOT_DELIVERED:
        return QStringLiteral("orderStatus.notDelivered");
    }
    return {};
}
QString SliderActionStatusExtension::title(SliderActionStatus value) {
    return translateKey(titleKey(value));
}

QString OrderStatusExtension::titleKey(OrderStatus status) {
    using S = OrderStatus;
    switch (status) {
    case S::New:
        return QStringLiteral("orderStatus.created");
    case S::Accepted:
        return QStringLiteral("orderStatus.accepted");
    case S::InPreparation:
        return QStringLiteral("orderStatus.inPreparation");
    case S::Ready:
        return QStringLiteral("keywords.ready");
    case S::Delivered:
        return QStringLiteral("orderStatus.delivered");
    case S::NotDelivered:
        return QStringLiteral("orderStatus.notDelivered");
    case S::PickedUp:
        return QStringLiteral("orderStatus.pickedUp");
    case S::InDelivery:
        return QStringLiteral("orderStatus.inDelivery");
    case S::Completed:
        return QStringLiteral("orderStatus.completed");
    case S::CompletedUnpaid:
        return QStringLiteral("orderStatus.completedUnpaid");
    case S::Rejected:
        return QStringLiteral("orderStatus.rejected");
    case S::Canceled:
        return QStringLiteral("orderStatus.canceled");
    case S::None:
        return QStringLiteral("orderStatus.none");
    case S::SentToBolt:
        break;
    }
    return {};
}

QString OrderStatusExtension::secondaryTitleKey(OrderStatus status) {
    using S = OrderStatus;
    switch (status) {
    case S::New:
        return QStringLiteral("orderStatus.new");
    case S::Accepted:
        return QStringLiteral("orderStatus.scheduled");
    case S::InPreparation:
        return QStringLiteral("orderStatus.inPreparation");
    case S::Ready:
        return QStringLiteral("keywords.ready");
    case S::InDelivery:
        return QStringLiteral("orderStatus.inDelivery");
    default:
        break;
    }
    return {};
}

QString OrderStatusExtension::title(OrderStatus status) {
    const QString key = titleKey(status);
    return key.isEmpty() ? QString() : translateKey(key);
}

QString OrderStatusExtension::secondaryTitle(OrderStatus status) {
    const QString key = secondaryTitleKey(status);
    return key.isEmpty() ? QString() : translateKey(key);
}

std::optional<QString> OrderStatusExtension::icon(OrderStatus status) {
    using S = OrderStatus;
    switch (status) {
    case S::New:
        return QStringLiteral("assets/icons/accepted.png");
    case S::Accepted:
        return QStringLiteral("assets/icons/accepted_order.png");
    case S::InPreparation:
        return QStringLiteral("assets/icons/cook.png");
    case S::Ready:
        return QStringLiteral("assets/icons/timer.png");
    case S::Delivered:
    case S::Completed:
        return QStringLiteral("assets/icons/delivered.png");
    case S::PickedUp:
        return QStringLiteral("assets/icons/picked_up.png");
    case S::InDelivery:
        return QStringLiteral("assets/icons/delivery.png");
    case S::NotDelivered:
    case S::CompletedUnpaid:
    case S::Rejected:
    case S::Canceled:
    case S::SentToBolt:
        return QStringLiteral("assets/icons/rejected_circle.png");
    case S::None:
        break;
    }
    return std::nullopt;
}

QColor OrderStatusExtension::color(OrderStatus status, bool isDarkMode) {
    using S = OrderStatus;
    switch (status) {
    case S::Delivered:
    case S::Completed:
        return argb(green);
    case S::NotDelivered:
    case S::Rejected:
        return argb(red);
    case S::CompletedUnpaid:
        return argb(blue);
    case S::Canceled:
        return argb(isDarkMode ? 0xFFDEDFE1 : 0xFF212735);
    case S::SentToBolt:
        return argb(white);
    default:
        break;
    }
    return argb(offWhite);
}

QColor OrderStatusExtension::secondaryColor(OrderStatus status, bool isDarkMode) {
    using S = OrderStatus;
    switch (status) {
    case S::New:
        return argb(red);
    case S::Accepted:
        return argb(blue);
    case S::InPreparation:
        return argb(yellow);
    case S::Ready:
        return argb(green);
    case S::InDelivery:
        return argb(isDarkMode ? 0xFF858DA0 : 0x66212735);
    default:
        break;
    }
    return argb(transparent);
}

QColor OrderTypeExtension::color(OrderType type, bool isDarkMode) {
    switch (type) {
    case OrderType::Delivery:
        return argb(isDarkMode ? 0x1A408CFF : 0xFFDBE9FF);
    case OrderType::DineIn:
    case OrderType::Online:
        return argb(isDarkMode ? 0x1A6DCD77 : 0xFFE7FFE8);
    case OrderType::PickUp:
        return argb(isDarkMode ? 0x1AFFD335 : 0xFFFFF6DE);
    case OrderType::Quick:
        break;
    }
    return argb(0x1AFF5C5C);
}

QColor OrderModeExtension::color(OrderMode mode, bool themeIsDark) {
    if (mode == OrderMode::Online)
        return argb(themeIsDark ? 0x1A6DCD77 : 0xFFE7FFE8);
    return argb(themeIsDark ? 0x1AFFD335 : 0xFFFFF6DE);
}

QColor StatusColorExtension::statusIndicatorColor(OrderTabStatus status, bool isDarkMode) {
    if (status == OrderTabStatus::Done)
        return argb(green);
    return argb(isDarkMode ? 0x80FFFFFF : 0x80212735);
}

QString UnitsExtension::shownUnit(const std::string& units) {
    if (units.empty())
        return {};
    const QByteArray key = "units." + QByteArray::fromStdString(units);
    const QString shown = QCoreApplication::translate("", key.constData());
    return shown == QLatin1String(key) ? QString::fromStdString(units) : shown;
}

QString ProductOptionExtension::label(const ProductOptionDto& option, const std::string& languageCode) {
    const QString name =
        option.option ? QString::fromStdString(option.option->name(languageCode)) : QString();
    const QString units = option.option ? UnitsExtension::shownUnit(option.option->units) : QString();
    const QString groupQuantity =
        option.optionGroupQuantity ? DoubleExtension::countText(*option.optionGroupQuantity) : QString();
    return QString::number(option.quantity) + QStringLiteral("x ") + name + QStringLiteral(" (") +
           groupQuantity + units + QLatin1Char(')');
}

QString OrderNumberExtension::text(std::optional<std::int64_t> id, std::int64_t dailyNumber) {
    if (!id)
        return {};
    return QString::number(*id) + QStringLiteral(" - ") + QString::number(dailyNumber);
}
