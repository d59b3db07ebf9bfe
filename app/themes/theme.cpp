/*
 * Gives QML one shared object from which to read the theme in force. The scheme, component styles
 * and both dark flags are not stored here but read from ThemeState on each call, and the
 * constructor passes its signals on as the properties' notify signals, so that bindings refresh.
 * Text styles come from two tables built once and chosen by isDarkMode. The colour helpers lay a
 * fill over the current surfaces where needed and leave the choice to Contrast.
 */
#include "themes/theme.h"

#include "themes/dark_icons.h"
#include "themes/theme_state.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

#include <algorithm>

void loadBundledFonts() {
    // The initialiser of a local static runs once, so later calls neither register the files again
    // nor reset the application font.
    static const bool loaded = [] {
        for (const char* file : {":/assets/fonts/Roboto-Regular.ttf", ":/assets/fonts/Roboto-Medium.ttf",
                                 ":/assets/fonts/Roboto-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        // Every text without a style of its own (badges, numerals, dialog texts) is Roboto too.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = QGuiApplication::font();
            font.setFamily(QString::fromLatin1(kFontFamily));
            QGuiApplication::setFont(font);
        }
        return true;
    }();
    (void)loaded;
}

void useControlsStyle() {
    // Most screens import the Basic controls by name; the rest follow them instead of the
    // platform's default, which would also load a second style at start.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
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
    auto& state = ThemeState::instance();
    // This fires once per change of brightness, so the text styles switch at once, while
    // colorsChanged repeats on every step of the fade.
    connect(&state, &ThemeState::isDarkModeChanged, this, &Theme::themeChanged);
    connect(&state, &ThemeState::colorSchemeChanged, this, &Theme::colorsChanged);
    connect(&state, &ThemeState::settingsDarkModeChanged, this, &Theme::settingsDarkModeChanged);
}

Theme* Theme::instance() {
    // The QPointer becomes null if the object is deleted, so the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<Theme> theme;
    if (!theme)
        theme = new Theme();
    return theme;
}

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
    // Every engine that shows a themed screen can draw the dark variants of the icons.
    if (engine && !engine->imageProvider(QString::fromLatin1(DarkIconProvider::id)))
        engine->addImageProvider(QString::fromLatin1(DarkIconProvider::id), new DarkIconProvider);
    Theme* theme = instance();
    // Otherwise the engine would own the object and delete it on shutdown, though other engines
    // may still share it.
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

bool Theme::isDarkMode() const {
    return ThemeState::instance().isDarkMode();
}

bool Theme::settingsDarkMode() const {
    return ThemeState::instance().settingsDarkMode();
}

const AppColorScheme& Theme::colors() const {
    return ThemeState::instance().colorScheme();
}

const ComponentStyles& Theme::styles() const {
    return ThemeState::instance().componentStyles();
}

ButtonStyle Theme::buttonStyle(const QString& color, const QString& size, bool disabled) const {
    const auto c = enumFromName<ButtonColor>(color.toStdString()).value_or(ButtonColor::GREEN);
    const auto s = enumFromName<ButtonSize>(size.toStdString()).value_or(ButtonSize::SMALL);
    return ElevatedButtonExtension::buttonStyle(isDarkMode(), c, s, disabled);
}

QColor Theme::withOpacity(const QColor& color, qreal opacity) const {
    QColor out = color;
    // Replaces the alpha rather than multiplying it: a colour at 0.5 given opacity 0.5 stays at
    // 0.5.
    out.setAlphaF(std::clamp(opacity, 0.0, 1.0));
    return out;
}

TextStyle Theme::link(const TextStyle& style) const {
    return TextStyleHelpers::link(style, colors().blue);
}

QColor Theme::textOn(const QColor& fill, double minimum) const {
    // Contrast::textOn alone would lay a translucent fill over white, so a faint fill on a dark
    // page would be judged as nearly white and get a dark label.
    return Contrast::textOn(Contrast::over(fill, colors().background), minimum);
}

QColor Theme::readable(const QColor& color, const QColor& fill, double minimum) const {
    const AppColorScheme& c = colors();
    QColor shown = color;
    // Every surface such a word lies on: a page, a card, a list row, a dialog.
    for (const QColor& surface : {c.background, c.cardBackground, c.surface, c.surface1, c.surface2,
                                  c.onPrimary, styles().dialogBackground})
        shown = Contrast::readableOn(shown, Contrast::over(fill, surface), minimum);
    return shown;
}

QColor Theme::chosenMark(const QColor& color) const {
    const AppColorScheme& c = colors();
    const QColor outline = styles().controlOutline;
    QColor shown = color;
    // The aim follows the outline: if that reads at 2.8:1 the mark must reach 3.3:1, but at 2.0:1
    // the floor of 3:1 applies instead of 2.5:1.
    for (const QColor& surface : {c.background, c.cardBackground, styles().dialogBackground})
        shown = Contrast::readableOn(shown, surface,
                                     std::max(Contrast::graphics, Contrast::ratio(outline, surface) + 0.5));
    return shown;
}
