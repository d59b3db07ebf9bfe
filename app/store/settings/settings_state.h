/*
 * Declares the settings object that QML reads through properties and changes through invokable
 * methods. Getters return members directly, and each group of properties shares one change signal,
 * so isDarkMode refreshes with themeMode and the three printing switches refresh together. Call
 * init first; until then the members hold their initial values.
 */
#pragma once

#include "constants/filter_enums.h"
#include "constants/settings_enums.h"
#include "store/settings/app_bar_buttons_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

// The settings of this terminal: theme mode, board layout, printing switches,
// the settings page's section and the app-bar buttons. App-wide; it outlives
// every sign-out.
class SettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(QString themeMode READ themeModeName NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString selectedViewMode READ selectedViewModeName NOTIFY selectedViewModeChanged)
    Q_PROPERTY(int selectedMenuItemIndex READ selectedMenuItemIndex NOTIFY selectedMenuItemIndexChanged)
    Q_PROPERTY(bool customerPrint READ customerPrint NOTIFY printerSettingsChanged)
    Q_PROPERTY(bool kitchenPrint READ kitchenPrint NOTIFY printerSettingsChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY printerSettingsChanged)
    Q_PROPERTY(AppBarButtonsState* appBarButtonsState READ appBarButtonsState CONSTANT)
public:
    explicit SettingsState(QObject* parent = nullptr);

    // Loads theme, layout, printing switches and buttons; awaited before the first frame.
    QCoro::Task<> init();

    // Empty until init or a change sets a mode.
    std::optional<ThemeMode> themeMode() const { return m_themeMode; }
    // An unset mode compares unequal to dark, so this is false before init has run.
    bool isDarkMode() const { return m_themeMode == ThemeMode::dark; }
    ViewMode selectedViewMode() const { return m_selectedViewMode; }
    int selectedMenuItemIndex() const { return m_selectedMenuItemIndex; }
    // The enum value is used directly as the array index without a range check, so a new enum
    // value needs a larger m_printerSettings.
    bool printerSetting(PrinterSettingsType type) const { return m_printerSettings[static_cast<int>(type)]; }
    // Points to a member, so it stays valid as long as this object and must not be deleted by the
    // caller.
    AppBarButtonsState* appBarButtonsState() { return &m_appBarButtonsState; }

    // Applies and stores the mode. C++ callers use the enum overload, QML the one taking the
    // enum's name.
    QCoro::Task<> changeThemeMode(ThemeMode mode);
    Q_INVOKABLE void changeThemeMode(const QString& modeName);
    void changeViewMode(ViewMode mode);
    Q_INVOKABLE void changeViewMode(const QString& modeName);
    // The drawer switch; customer and kitchen are written back unchanged.
    Q_INVOKABLE void onChangePrinterSettings(bool drawer);
    Q_INVOKABLE void selectMenuItem(int index);
    // Back to the first section, at sign-out.
    Q_INVOKABLE void dispose() { selectMenuItem(0); }

    QString toString() const;

signals:
    void themeModeChanged();
    void selectedViewModeChanged();
    void selectedMenuItemIndexChanged();
    void printerSettingsChanged();

private:
    QCoro::Task<> _initTheme();
    void _initViewMode();
    void _initPrinersSettings();
    // Applies and signals without storing; changeThemeMode adds the storing.
    void setThemeMode(ThemeMode mode);
    void savePrinterSettings() const;
    QString themeModeName() const;
    QString selectedViewModeName() const;
    bool customerPrint() const { return printerSetting(PrinterSettingsType::CUSTOMER); }
    bool kitchenPrint() const { return printerSetting(PrinterSettingsType::KITCHEN); }
    bool drawerOpen() const { return printerSetting(PrinterSettingsType::DRAWER); }

    // One slot per PrinterSettingsType value. All start on and stay so when the stored list is
    // missing or unreadable.
    std::array<bool, 3> m_printerSettings{true, true, true};
    std::optional<ThemeMode> m_themeMode;
    ViewMode m_selectedViewMode = ViewMode::BOARD;
    int m_selectedMenuItemIndex = 0;
    // Held by value, which ties the buttons' lifetime to the settings; init loads them last.
    AppBarButtonsState m_appBarButtonsState;
};
