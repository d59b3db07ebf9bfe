/*
 * Turns the order names that QML passes as strings into translation keys, titles, icons and
 * colours. Each name is parsed into an enum value and handed to the matching extension. An unknown
 * name gives an empty string where text is asked for, and the colour of a fixed fallback value
 * where a colour is. The dark flag is read from ThemeState at the time of the call and no result
 * is kept, so a colour must be asked for again after a theme change.
 */
#include "themes/display_rules.h"

#include "extensions/order_display_extension.h"
#include "themes/app_color_scheme.h"
#include "themes/contrast.h"
#include "themes/theme_state.h"

namespace {

// Passes the empty optional on for an unknown name, so that each caller picks its own fallback.
template <WireEnum E> std::optional<E> parse(const QString& name) {
    return enumFromName<E>(name.toStdString());
}

// Every colour is drawn on the theme in force, so it is chosen for that theme: under "system" on
// a dark platform the stored setting says light while the screens are dark.
bool themeDark() {
    return ThemeState::instance().isDarkMode();
}

} // namespace

QString DisplayRules::orderTabTranslationKey(const QString& type) const {
    const auto value = parse<OrderTabBarType>(type);
    return value ? OrderTabBarExtension::translationKey(*value) : QString();
}

QString DisplayRules::dashboardStatusTitleKey(const QString& status) const {
    const auto value = parse<DashboardStatus>(status);
    return value ? DashboardStatusExtension::titleKey(*value) : QString();
}

QColor DisplayRules::tabLabelColor(const QString& status, bool isSelected) const {
    // An unknown status counts as Pending, so a selected tab with such a name is still yellow.
    const auto value = parse<OrderTabStatus>(status).value_or(OrderTabStatus::Pending);
    if (isSelected && value != OrderTabStatus::Done)
        return QColor::fromRgba(0xFFFFD335);
    return StatusColorExtension::statusIndicatorColor(value, themeDark());
}

QColor DisplayRules::tabTitleColor(const QString& status, bool isSelected) const {
    const QColor label = tabLabelColor(status, isSelected);
    const AppColorScheme page = themeDark() ? AppColorScheme::dark() : AppColorScheme::light();
    if (Contrast::ratio(label, page.background) >= Contrast::text)
        return label;
    // The selected tab's yellow gives way to the text colour; a done or pending tab keeps its hue.
    const bool selectedYellow = isSelected && parse<OrderTabStatus>(status) != OrderTabStatus::Done;
    return selectedYellow ? page.onBackground : Contrast::readableOn(label, page.background);
}

QColor DisplayRules::statusIndicatorColor(const QString& status) const {
    return StatusColorExtension::statusIndicatorColor(
        parse<OrderTabStatus>(status).value_or(OrderTabStatus::Pending), themeDark());
}

QString DisplayRules::orderStatusTitle(const QString& status) const {
    const auto value = parse<OrderStatus>(status);
    return value ? OrderStatusExtension::title(*value) : QString();
}

QString DisplayRules::orderStatusSecondaryTitle(const QString& status) const {
    const auto value = parse<OrderStatus>(status);
    return value ? OrderStatusExtension::secondaryTitle(*value) : QString();
}

QString DisplayRules::orderStatusIcon(const QString& status) const {
    const auto value = parse<OrderStatus>(status);
    // Two cases end as the same empty string: a name that does not parse, and a status for which
    // the extension has no icon.
    return value ? OrderStatusExtension::icon(*value).value_or(QString()) : QString();
}

QColor DisplayRules::orderStatusColor(const QString& status) const {
    return OrderStatusExtension::color(parse<OrderStatus>(status).value_or(OrderStatus::None), themeDark());
}

QColor DisplayRules::orderStatusSecondaryColor(const QString& status) const {
    return OrderStatusExtension::secondaryColor(parse<OrderStatus>(status).value_or(OrderStatus::None),
                                                themeDark());
}

QColor DisplayRules::orderTypeColor(const QString& type) const {
    // A colour is always returned: an unknown type is drawn as Quick, as an unknown mode below is
    // drawn as Offline.
    return OrderTypeExtension::color(parse<OrderType>(type).value_or(OrderType::Quick), themeDark());
}

QColor DisplayRules::orderModeColor(const QString& mode) const {
    return OrderModeExtension::color(parse<OrderMode>(mode).value_or(OrderMode::Offline), themeDark());
}
