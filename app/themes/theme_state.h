#pragma once

#include "themes/app_color_scheme.h"
#include "themes/component_styles.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class SettingsState;

// The theme in force at the root of the application: follows
// SettingsState.themeMode ("system" asks the platform's brightness) and mixes
// the two colour schemes, and the colours of the toolkit's components, over
// 200 ms when it changes. The one source of the theme's colours.
//
// Two dark flags exist on purpose: isDarkMode is the brightness of the theme
// in force; settingsDarkMode is SettingsState.isDarkMode, true only for the
// mode "dark". They differ in "system" mode on a dark platform.
class ThemeState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
    Q_PROPERTY(AppColorScheme colorScheme READ colorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(ComponentStyles componentStyles READ componentStyles NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool settingsDarkMode READ settingsDarkMode NOTIFY settingsDarkModeChanged)
public:
    static ThemeState& instance();
    static ThemeState* create(QQmlEngine*, QJSEngine*);

    static constexpr int changeDurationMs = 200;

    const AppColorScheme& colorScheme() const { return m_colorScheme; }
    const ComponentStyles& componentStyles() const { return m_styles; }
    // The brightness of the theme in force (under "system", the platform's).
    bool isDarkMode() const { return m_dark; }
    // The stored setting: true only for the theme mode "dark".
    bool settingsDarkMode() const;

    // Follows the settings store from now on (start-up, after SettingsState.init): the
    // locator's, or the given one.
    void followSettings();
    void followSettings(SettingsState* settings);
    // Applies a brightness, animated unless told otherwise.
    void applyBrightness(bool dark, bool animate = true);
    // Reads the platform's brightness again (it cannot be observed on every platform).
    Q_INVOKABLE void refreshPlatformBrightness() { updateFromSettings(true); }
    // Tests shorten or skip the change; 0 switches at once.
    void setChangeDuration(int ms) { m_animation.setDuration(ms); }

signals:
    void colorSchemeChanged();
    void isDarkModeChanged();
    void settingsDarkModeChanged();

private:
    ThemeState();
    void updateFromSettings(bool animate);
    void mix(double t);

    AppColorScheme m_colorScheme = AppColorScheme::light();
    ComponentStyles m_styles = ComponentStyles::build(false);
    bool m_dark = false;
    QVariantAnimation m_animation;
    AppColorScheme m_from;
    ComponentStyles m_fromStyles;
    QPointer<SettingsState> m_settings;
};
