/*
 * Loads the terminal's settings from storage at start-up and writes each stored one back when the
 * user changes it. init restores the theme, the view mode, the printing switches and finally the
 * app-bar buttons; values that cannot be read fall back to defaults. Each change updates the
 * member, signals QML and then stores the value. The overloads that take a name turn QML text into
 * an enum and ignore unknown names. The selected menu section lives in memory alone.
 */
#include "store/settings/settings_state.h"

#include "models/core/json_text.h"
#include "themes/brightness_probe.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcSettings, "quorvel.settings")

namespace {
QString boolText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

SettingsState::SettingsState(QObject* parent) : QObject(parent) {}

QCoro::Task<> SettingsState::init() {
    co_await _initTheme();
    _initViewMode();
    _initPrinersSettings();
    m_appBarButtonsState.init();
}

QCoro::Task<> SettingsState::_initTheme() {
    // Stays empty both when nothing is stored and when the text names no mode, so both cases take
    // the first-start path below.
    std::optional<ThemeMode> stored;
    if (const auto text = StorageUtils::getThemeMode()) {
        stored = enumFromName<ThemeMode>(text->toStdString());
        if (!stored)
            qCWarning(lcSettings) << "quorvel.isDarkMode holds no theme mode; following the platform once";
    }
    if (stored) {
        // A stored mode is applied without being written back.
        setThemeMode(*stored);
        co_return;
    }
    // First start: follow the platform once, then keep the choice.
    co_await changeThemeMode(platformBrightness()() == Brightness::light ? ThemeMode::light
                                                                         : ThemeMode::dark);
}

void SettingsState::_initViewMode() {
    m_selectedViewMode = StorageUtils::getViewMode();
    emit selectedViewModeChanged();
}

void SettingsState::_initPrinersSettings() {
    const auto stored = StorageUtils::getPrintersSettings();
    if (!stored)
        return;
    Json json;
    try {
        json = json_text::parse(stored->toStdString());
    } catch (const JsonReadError&) {
        qCWarning(lcSettings) << "quorvel.savedPrintersSettings is not JSON; printing switches stay on";
        return;
    }
    if (!json.is_array())
        return;
    // The size is checked before index 1 is read. The third switch comes from the last element:
    // [true,false,true] gives true, false, true, while a list of two, [true,false], fills both the
    // second and third switch with false.
    if (json.size() < 2 || !json.front().is_boolean() || !json[1].is_boolean() || !json.back().is_boolean()) {
        qCWarning(lcSettings) << "quorvel.savedPrintersSettings is unreadable; printing switches stay on";
        return;
    }
    m_printerSettings = {json.front().get<bool>(), json[1].get<bool>(), json.back().get<bool>()};
    emit printerSettingsChanged();
}

void SettingsState::setThemeMode(ThemeMode mode) {
    // An empty optional equals no mode, so the first call always signals.
    if (m_themeMode == mode)
        return;
    m_themeMode = mode;
    emit themeModeChanged();
}

QCoro::Task<> SettingsState::changeThemeMode(ThemeMode mode) {
    // There is nothing to wait for here: the mode is applied and stored before the call returns,
    // which lets the name overload drop the task.
    setThemeMode(mode);
    StorageUtils::setThemeMode(QString::fromStdString(enumName(mode)));
    co_return;
}

void SettingsState::changeThemeMode(const QString& modeName) {
    if (auto mode = enumFromName<ThemeMode>(modeName.toStdString()))
        changeThemeMode(*mode);
}

void SettingsState::changeViewMode(ViewMode mode) {
    if (m_selectedViewMode != mode) {
        m_selectedViewMode = mode;
        emit selectedViewModeChanged();
    }
    // Stored even when the mode is unchanged; only the signal depends on a change.
    StorageUtils::setIsViewModeBoard(mode);
}

void SettingsState::changeViewMode(const QString& modeName) {
    if (auto mode = enumFromName<ViewMode>(modeName.toStdString()))
        changeViewMode(*mode);
}

void SettingsState::onChangePrinterSettings(bool drawer) {
    // Only the drawer slot changes, but the whole array is stored, so the other two switches keep
    // their values.
    m_printerSettings[static_cast<int>(PrinterSettingsType::DRAWER)] = drawer;
    emit printerSettingsChanged();
    savePrinterSettings();
}

void SettingsState::savePrinterSettings() const {
    // Written in slot order, the order in which _initPrinersSettings reads the list back.
    nlohmann::json list = nlohmann::json::array();
    for (bool flag : m_printerSettings)
        list.push_back(flag);
    StorageUtils::setPrintersSettings(QString::fromStdString(list.dump()));
}

void SettingsState::selectMenuItem(int index) {
    if (m_selectedMenuItemIndex == index)
        return;
    m_selectedMenuItemIndex = index;
    emit selectedMenuItemIndexChanged();
}

QString SettingsState::themeModeName() const {
    // Empty until a mode is set; toString shows that state as null.
    return m_themeMode ? QString::fromStdString(enumName(*m_themeMode)) : QString();
}

QString SettingsState::selectedViewModeName() const {
    return QString::fromStdString(enumName(m_selectedViewMode));
}

QString SettingsState::toString() const {
    return QStringLiteral("printerSettings: {CUSTOMER: ") + boolText(customerPrint()) +
           QStringLiteral(", KITCHEN: ") + boolText(kitchenPrint()) + QStringLiteral(", DRAWER: ") +
           boolText(drawerOpen()) + QStringLiteral("},\nselectedMenuItemIndex: ") +
           QString::number(m_selectedMenuItemIndex) + QStringLiteral(",\nthemeMode: ") +
           (m_themeMode ? themeModeName() : QStringLiteral("null")) + QStringLiteral(",\nisDarkMode: ") +
           boolText(isDarkMode()) + QStringLiteral(",\nselectedViewMode: ") + selectedViewModeName() +
           QStringLiteral("\n    ");
}
