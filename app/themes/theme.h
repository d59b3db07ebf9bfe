#pragma once

#include "themes/app_color_scheme.h"
#include "themes/button_style.h"
#include "themes/component_styles.h"
#include "themes/contrast.h"
#include "themes/text_style.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme in force, for QML: the colour scheme and component colours of AppTheme (the one
// source, which follows SettingsState.themeMode and mixes the colours over 200 ms), the text
// styles of the light or dark theme, and the button styles.
//
// Two dark flags exist on purpose: isDarkMode is the brightness of the theme in force;
// settingsDarkMode is SettingsState.isDarkMode, true only for the mode "dark". They differ in
// "system" mode on a dark platform.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY themeChanged)
    Q_PROPERTY(bool settingsDarkMode READ settingsDarkMode NOTIFY settingsDarkModeChanged)
    Q_PROPERTY(AppColorScheme colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(ComponentStyles styles READ styles NOTIFY colorsChanged)
    Q_PROPERTY(TextTheme text READ text NOTIFY themeChanged)
    Q_PROPERTY(double smallTextContrast READ smallTextContrast CONSTANT)
    Q_PROPERTY(QFont buttonFont READ buttonFont CONSTANT)
    Q_PROPERTY(QFont hintFont READ hintFont CONSTANT)
    // Colours that are the same in both themes.
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor darkBlue READ darkBlue CONSTANT)
    Q_PROPERTY(QColor errorBorder READ errorBorder CONSTANT)
    Q_PROPERTY(QColor focusBorder READ focusBorder CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor flagBorder READ flagBorder CONSTANT)
    Q_PROPERTY(QColor barrierColor READ barrierColor CONSTANT)
public:
    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    bool isDarkMode() const;
    bool settingsDarkMode() const;
    const AppColorScheme& colors() const;
    const ComponentStyles& styles() const;
    const TextTheme& text() const { return isDarkMode() ? darkText() : lightText(); }
    QFont buttonFont() const { return robotoFont(14, 700); }
    QFont hintFont() const { return robotoFont(13, 400, -0.32); }
    QColor white() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor darkBlue() const { return QColor::fromRgba(DarkBlue::color); }
    QColor errorBorder() const { return QColor::fromRgba(0xFFFF5C5C); }
    QColor focusBorder() const { return QColor::fromRgba(0xFFFFD335); }
    // The yellow that marks a choice (selected course, add buttons), alike in both themes.
    QColor accent() const { return QColor::fromRgba(0xFFFFD335); }
    QColor flagBorder() const { return QColor::fromRgba(0xFFE0E0E0); }
    QColor barrierColor() const { return QColor::fromRgba(0x80000000); }

    // ElevatedButtonExtension.buttonStyle in the theme in force; names as in ButtonColor / ButtonSize.
    Q_INVOKABLE ButtonStyle buttonStyle(const QString& color = QStringLiteral("GREEN"),
                                        const QString& size = QStringLiteral("SMALL"),
                                        bool disabled = false) const;
    Q_INVOKABLE QColor withOpacity(const QColor& color, qreal opacity) const;
    // How well a colour reads on another (a translucent one laid over white), from 1 to 21.
    Q_INVOKABLE double contrast(const QColor& color, const QColor& background) const {
        return Contrast::ratio(color, background);
    }
    // The style underlined in the scheme's blue, which reads as text in the theme in force.
    Q_INVOKABLE TextStyle link(const TextStyle& style) const;
    // The label colour for a fill (a translucent one laid over the page): white where it reads,
    // else dark. Every label on a coloured surface takes it.
    Q_INVOKABLE QColor textOn(const QColor& fill, double minimum = Contrast::text) const;
    // Coloured text (a tinted badge, a status word) as near its hue as reads at 4.5:1 on the fill
    // laid over every surface it may lie on (page, card, list row, dialog).
    Q_INVOKABLE QColor readable(const QColor& color, const QColor& fill = QColor(Qt::transparent),
                                double minimum = Contrast::text) const;
    // The aim for small words (badges, chips): see Contrast::smallText.
    double smallTextContrast() const { return Contrast::smallText; }
    // The ring and dot of a chosen control (radio): its colour where that reads at 3:1 on a page, a
    // card and a dialog and more than an unchosen outline, else shaded until it does, so the
    // chosen entry looks the most chosen.
    Q_INVOKABLE QColor chosenMark(const QColor& color) const;

    static const TextTheme& lightText();
    static const TextTheme& darkText();

signals:
    void themeChanged();
    void colorsChanged();
    void settingsDarkModeChanged();

private:
    // Not default-constructible from outside, so that every engine goes through create(), which
    // also gives the engine the dark variants of the icons.
    explicit Theme(QObject* parent = nullptr);
};

// Registers the bundled Roboto files with the font database; safe to call more than once.
void loadBundledFonts();
// Every control in the one style the screens are drawn for, chosen before the first QML loads.
void useControlsStyle();
