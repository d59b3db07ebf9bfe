#include "themes/theme_state.h"

#include "providers/service_locator.h"
#include "store/settings/settings_state.h"
#include "themes/brightness_probe.h"

#include <QJSEngine>

ThemeState& ThemeState::instance() {
    static ThemeState* state = new ThemeState();
    return *state;
}

ThemeState* ThemeState::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ThemeState::ThemeState() {
    m_animation.setDuration(changeDurationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        const AppColorScheme target = m_dark ? AppColorScheme::dark() : AppColorScheme::light();
        m_colorScheme = m_from.lerp(target, t.toDouble());
        emit colorSchemeChanged();
    });
}

void ThemeState::followSettings() {
    auto& settings = ServiceLocator::instance().get<SettingsState>();
    disconnect(m_settingsConnection);
    m_settingsConnection =
        connect(&settings, &SettingsState::themeModeChanged, this, [this] { updateFromSettings(true); });
    updateFromSettings(false);
}

void ThemeState::updateFromSettings(bool animate) {
    const auto mode = ServiceLocator::instance().get<SettingsState>().themeMode().value_or(ThemeMode::system);
    const bool dark =
        mode == ThemeMode::dark || (mode == ThemeMode::system && platformBrightness()() == Brightness::dark);
    applyBrightness(dark, animate);
}

void ThemeState::applyBrightness(bool dark, bool animate) {
    const AppColorScheme target = dark ? AppColorScheme::dark() : AppColorScheme::light();
    if (dark != m_dark) {
        m_dark = dark;
        emit isDarkModeChanged();
    }
    m_animation.stop();
    if (!animate) {
        m_colorScheme = target;
        emit colorSchemeChanged();
        return;
    }
    m_from = m_colorScheme;
    m_animation.start();
}
