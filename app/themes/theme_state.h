#pragma once

#include "themes/app_color_scheme.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme in force at the root of the application: follows
// SettingsState.themeMode ("system" asks the platform's brightness) and mixes
// the two colour schemes over 200 ms when it changes.
class ThemeState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
    Q_PROPERTY(AppColorScheme colorScheme READ colorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
public:
    static ThemeState& instance();
    static ThemeState* create(QQmlEngine*, QJSEngine*);

    static constexpr int changeDurationMs = 200;

    const AppColorScheme& colorScheme() const { return m_colorScheme; }
    // The brightness of the theme in force (under "system", the platform's).
    bool isDarkMode() const { return m_dark; }

    // Follows the settings store from now on (start-up, after SettingsState.init).
    void followSettings();
    // Applies a brightness, animated unless told otherwise.
    void applyBrightness(bool dark, bool animate = true);

signals:
    void colorSchemeChanged();
    void isDarkModeChanged();

private:
    ThemeState();
    void updateFromSettings(bool animate);

    AppColorScheme m_colorScheme = AppColorScheme::light();
    bool m_dark = false;
    QVariantAnimation m_animation;
    AppColorScheme m_from;
    QMetaObject::Connection m_settingsConnection;
};
