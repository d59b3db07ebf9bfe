/*
 * Maps settings sections, theme modes and app bar buttons to translation keys and icon paths. The
 * extension functions work on enum values; the page rules wrap them for callers that hold an index
 * or an enum name as a string, and decide what an unknown one gives. No state is kept, and the
 * texts returned are keys still to be translated.
 */
#include "pages/settings/settings_page_rules.h"

// The enumerator's name is part of the key, so renaming one requires the same change in the
// translations.
QString SettingsItemsExtension::translationKey(SettingsMenuItem item) {
    return QStringLiteral("settingsMenuEnums.") + QString::fromStdString(enumName(item));
}

QString ThemeModeExtension::titleKey(ThemeMode mode) {
    return mode == ThemeMode::dark ? QStringLiteral("keywords.dark") : QStringLiteral("keywords.light");
}

// The mode picks the picture and the interface picks its variant: dark mode on a dark interface
// gives dark_mode_2.png, on a light one dark_mode.png.
QString ThemeModeExtension::iconAsset(ThemeMode mode, bool darkInterface) {
    const QString base = mode == ThemeMode::dark ? QStringLiteral("assets/icons/dark_mode")
                                                 : QStringLiteral("assets/icons/light_mode");
    return base + (darkInterface ? QStringLiteral("_2.png") : QStringLiteral(".png"));
}

QString AppBarMenuExtension::icon(AppBarMenuEnum button) {
    // There is no default case, so a compiler can warn when a new enumerator is left out.
    // SwitchUser leaves the switch and takes the final return, which also covers values outside
    // the enum.
    switch (button) {
    case AppBarMenuEnum::Search:
        return QStringLiteral("assets/icons/Search-two-tone.png");
    case AppBarMenuEnum::Filter:
        return QStringLiteral("assets/icons/filter_three_lines.png");
    case AppBarMenuEnum::Cashbox:
        return QStringLiteral("assets/icons/svg/cashdesk.svg");
    case AppBarMenuEnum::Delivery:
        return QStringLiteral("assets/icons/Delivery_color.png");
    // Dine-in and online share one picture; their labels below tell them apart.
    case AppBarMenuEnum::DineIn:
    case AppBarMenuEnum::Online:
        return QStringLiteral("assets/icons/Dine_in.png");
    case AppBarMenuEnum::PickUp:
        return QStringLiteral("assets/icons/Pick_up.png");
    case AppBarMenuEnum::Quick:
        return QStringLiteral("assets/icons/quick.png");
    case AppBarMenuEnum::SwitchUser:
        break;
    }
    return QStringLiteral("assets/icons/2-User-two-tone.png");
}

QString AppBarMenuExtension::labelKey(AppBarMenuEnum button) {
    switch (button) {
    case AppBarMenuEnum::Search:
        return QStringLiteral("search.show");
    case AppBarMenuEnum::Filter:
        return QStringLiteral("orderCustomFilter.filter");
    case AppBarMenuEnum::Cashbox:
        return QStringLiteral("keywords.drawer");
    case AppBarMenuEnum::Delivery:
        return QStringLiteral("orderType.delivery");
    case AppBarMenuEnum::DineIn:
        return QStringLiteral("orderType.dineIn");
    case AppBarMenuEnum::PickUp:
        return QStringLiteral("orderType.pickUp");
    case AppBarMenuEnum::Quick:
        return QStringLiteral("orderType.quick");
    case AppBarMenuEnum::Online:
        return QStringLiteral("orderType.online");
    case AppBarMenuEnum::SwitchUser:
        break;
    }
    return QStringLiteral("keywords.switchAccounts");
}

// Counted from the enum's names, so a new section is included without a change here.
int SettingsPageRules::sectionCount() const {
    return static_cast<int>(enumNames<SettingsMenuItem>().size());
}

QString SettingsPageRules::sectionKey(int index) const {
    // Checked before the cast, which relies on the enumerators running from 0 without gaps. An
    // index out of range gives an empty key.
    if (index < 0 || index >= sectionCount())
        return {};
    return SettingsItemsExtension::translationKey(static_cast<SettingsMenuItem>(index));
}

// A name that matches no mode falls back to light, as does the icon below, so title and picture
// agree.
QString SettingsPageRules::themeModeTitleKey(const QString& mode) const {
    return ThemeModeExtension::titleKey(
        enumFromName<ThemeMode>(mode.toStdString()).value_or(ThemeMode::light));
}

QString SettingsPageRules::themeModeIcon(const QString& mode, bool darkInterface) const {
    return ThemeModeExtension::iconAsset(
        enumFromName<ThemeMode>(mode.toStdString()).value_or(ThemeMode::light), darkInterface);
}

// Unlike the theme lookups, an unknown button name has no fallback and gives an empty string.
QString SettingsPageRules::buttonIcon(const QString& button) const {
    const auto value = enumFromName<AppBarMenuEnum>(button.toStdString());
    return value ? AppBarMenuExtension::icon(*value) : QString();
}

QString SettingsPageRules::buttonLabelKey(const QString& button) const {
    const auto value = enumFromName<AppBarMenuEnum>(button.toStdString());
    return value ? AppBarMenuExtension::labelKey(*value) : QString();
}
