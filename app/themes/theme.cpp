#include "themes/theme.h"

#include "providers/service_locator.h"
#include "store/settings/settings_state.h"
#include "themes/brightness_probe.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

void loadBundledFonts() {
    static const bool loaded = [] {
        for (const char* file : {":/assets/fonts/Roboto-Regular.ttf", ":/assets/fonts/Roboto-Medium.ttf",
                                 ":/assets/fonts/Roboto-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)loaded;
}

const TextTheme& Theme::lightText() {
    static const TextTheme theme = TextTheme::build(false);
    return theme;
}

const TextTheme& Theme::darkText() {
    static const TextTheme theme = TextTheme::build(true);
    return theme;
}

Theme::Theme(QObject* parent) : QObject(parent) {
    loadBundledFonts();
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(200);
    // Setting the duration or the end points also reports a value: only a running change mixes.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_animation.state() == QAbstractAnimation::Running)
            applyMix(value.toDouble());
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { applyMix(1.0); });
    if (ServiceLocator::instance().isRegistered<SettingsState>())
        setSettings(&ServiceLocator::instance().get<SettingsState>());
    m_dark = computeDark();
    m_colors = m_toColors = m_fromColors = m_dark ? AppColorScheme::dark() : AppColorScheme::light();
    m_styles = m_toStyles = m_fromStyles = ComponentStyles::build(m_dark);
}

Theme* Theme::instance() {
    static QPointer<Theme> theme;
    if (!theme)
        theme = new Theme();
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    Theme* theme = instance();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

bool Theme::settingsDarkMode() const {
    return m_settings && m_settings->isDarkMode();
}

void Theme::setSettings(SettingsState* settings) {
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &SettingsState::themeModeChanged, this, [this] {
            emit settingsDarkModeChanged();
            follow();
        });
    emit settingsDarkModeChanged();
    follow();
}

void Theme::refreshPlatformBrightness() {
    follow();
}

void Theme::setAnimationDuration(int ms) {
    if (ms == m_animation.duration())
        return;
    m_animation.setDuration(ms);
    emit animationDurationChanged();
}

bool Theme::computeDark() const {
    const auto mode = m_settings ? m_settings->themeMode() : std::nullopt;
    if (mode == ThemeMode::dark)
        return true;
    if (mode == ThemeMode::light)
        return false;
    // "system", and the moment before the settings are loaded, follow the platform.
    return platformBrightness()() == Brightness::dark;
}

void Theme::follow() {
    const bool dark = computeDark();
    if (dark == m_dark)
        return;
    m_dark = dark;
    m_fromColors = m_colors;
    m_fromStyles = m_styles;
    m_toColors = dark ? AppColorScheme::dark() : AppColorScheme::light();
    m_toStyles = ComponentStyles::build(dark);
    emit themeChanged();
    m_animation.stop();
    if (m_animation.duration() <= 0) {
        applyMix(1.0);
        return;
    }
    m_animation.start();
}

void Theme::applyMix(double t) {
    m_colors = m_fromColors.lerp(m_toColors, t);
    m_styles = m_fromStyles.lerp(m_toStyles, t);
    emit colorsChanged();
}

ButtonStyle Theme::buttonStyle(const QString& color, const QString& size, bool disabled) const {
    const auto c = enumFromName<ButtonColor>(color.toStdString()).value_or(ButtonColor::GREEN);
    const auto s = enumFromName<ButtonSize>(size.toStdString()).value_or(ButtonSize::SMALL);
    return ElevatedButtonExtension::buttonStyle(m_dark, c, s, disabled);
}

QColor Theme::withOpacity(const QColor& color, qreal opacity) const {
    QColor out = color;
    out.setAlphaF(std::clamp(opacity, 0.0, 1.0));
    return out;
}
