/*
 * Holds the brightness, colour scheme and component styles in force and fades between themes. A
 * change of the settings goes through updateFromSettings, which decides on light or dark, to
 * applyBrightness, which turns the flag at once and starts the animation; its ticks call mix,
 * which publishes the colours.
 */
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
    // Setting the duration or the end points also reports a value: only a running change mixes.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        if (m_animation.state() == QAbstractAnimation::Running)
            mix(t.toDouble());
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { mix(1.0); });
}

bool ThemeState::settingsDarkMode() const {
    return m_settings && m_settings->isDarkMode();
}

void ThemeState::followSettings() {
    followSettings(&ServiceLocator::instance().get<SettingsState>());
}

void ThemeState::followSettings(SettingsState* settings) {
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &SettingsState::themeModeChanged, this, [this] {
            // Sent on every change of mode, even from light to system, where the flag itself may
            // stay the same.
            emit settingsDarkModeChanged();
            updateFromSettings(true);
        });
    emit settingsDarkModeChanged();
    updateFromSettings(false);
}

void ThemeState::updateFromSettings(bool animate) {
    const auto mode = m_settings ? m_settings->themeMode().value_or(ThemeMode::system) : ThemeMode::system;
    const bool dark =
        mode == ThemeMode::dark || (mode == ThemeMode::system && platformBrightness()() == Brightness::dark);
    // Going from dark to system on a dark platform changes nothing and is skipped; an unanimated
    // call always goes on, so followSettings sets the colours at once.
    if (dark != m_dark || !animate)
        applyBrightness(dark, animate);
}

void ThemeState::applyBrightness(bool dark, bool animate) {
    if (dark != m_dark) {
        m_dark = dark;
        emit isDarkModeChanged();
    }
    m_animation.stop();
    // Starts from the colours now shown, so a change turned back halfway through a fade continues
    // without a jump. mix needs this fixed start, since blending from its own last result would
    // compound the steps.
    m_from = m_colorScheme;
    m_fromStyles = m_styles;
    if (!animate || m_animation.duration() <= 0) {
        mix(1.0);
        return;
    }
    m_animation.start();
}

void ThemeState::mix(double t) {
    m_colorScheme = m_from.lerp(m_dark ? AppColorScheme::dark() : AppColorScheme::light(), t);
    m_styles = m_fromStyles.lerp(ComponentStyles::build(m_dark), t);
    emit colorSchemeChanged();
}
