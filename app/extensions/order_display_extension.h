#pragma once

#include "constants/filter_enums.h"
#include "constants/order_enums.h"
#include "constants/ui_enums.h"
#include "models/order/product_option_dto.h"
#include "providers/translation/translate_key.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string>

// How the order vocabulary is shown: translation keys, translated titles, icons and colours.
// Colour rules take the dark flag explicitly because two different sources decide it: most
// follow the stored setting (SettingsState.isDarkMode, false in "system" mode), the order
// mode follows the brightness of the theme actually in force.

// "prefix" + the value's name, for the enumerations whose keys are formed that way.
namespace BoardOrderTypeExtension {
QString translationKey(BoardOrderType value);
}
namespace ModeFilterTypeExtension {
QString translationKey(ModeFilterType value);
}
namespace PaymentStatusFilterTypeExtension {
QString translationKey(PaymentStatusFilterType value);
}
namespace PlatformFilterTypeExtension {
QString translationKey(PlatformFilterType value);
}
namespace OptionStatusEnumExtension {
QString translationKey(OptionStatusEnum value);
}
namespace ProductFiltersExtension {
QString translationKey(ProductFilter value);
}
namespace ProductStatusExtension {
QString translationKey(ProductStatus value);
}
// An option's unit as the backend writes it ("pcs", "g") in the interface language: "units." + the
// unit translated, the unit as it stands where no translation exists. Receipts print it as it stands.
namespace UnitsExtension {
QString shownUnit(const std::string& units);
}

namespace DashboardStatusExtension {
QString titleKey(DashboardStatus value);
}

namespace OrderTabBarExtension {
QString translationKey(OrderTabBarType value);
}

namespace PaymentStatusExtension {
QString titleKey(PaymentStatus value);
QString title(PaymentStatus value);
} // namespace PaymentStatusExtension

namespace ReceiptsFilterTypeExtension {
QString titleKey(ReceiptsFilterType value);
QString title(ReceiptsFilterType value);
} // namespace ReceiptsFilterTypeExtension

namespace SliderActionStatusExtension {
QString titleKey(SliderActionStatus value);
QString title(SliderActionStatus value);
} // namespace SliderActionStatusExtension

namespace OrderStatusExtension {
// Empty for SentToBolt, whose title is the empty text.
QString titleKey(OrderStatus status);
// Empty where the status has no secondary title.
QString secondaryTitleKey(OrderStatus status);
QString title(OrderStatus status);
QString secondaryTitle(OrderStatus status);
// None has no icon of its own.
std::optional<QString> icon(OrderStatus status);
QColor color(OrderStatus status, bool isDarkMode);
QColor secondaryColor(OrderStatus status, bool isDarkMode);
} // namespace OrderStatusExtension

namespace OrderTypeExtension {
QColor color(OrderType type, bool isDarkMode);
}

namespace OrderModeExtension {
// themeIsDark: the brightness of the theme in force, not the stored setting.
QColor color(OrderMode mode, bool themeIsDark);
} // namespace OrderModeExtension

namespace OrderNumberExtension {
// "1116 - 87": the order's id and its daily number, as every screen names an order; empty without an id.
QString text(std::optional<std::int64_t> id, std::int64_t dailyNumber);
} // namespace OrderNumberExtension

namespace ProductOptionExtension {
// "2x Cheese (50.0g)": the option's quantity, its name in the interface language `languageCode` (else
// its first name) and its group quantity with units; only the printed receipts keep the Estonian names.
QString label(const ProductOptionDto& option, const std::string& languageCode);
} // namespace ProductOptionExtension

namespace StatusColorExtension {
QColor statusIndicatorColor(OrderTabStatus status, bool isDarkMode);
}
