#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One text style of the themes: Roboto at a pixel size and weight, a colour and a line height
// given as a multiple of the size.
struct TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(qreal lineHeightPx READ lineHeightPx)
public:
    QFont font;
    QColor color;
    qreal height = 1.0;

    qreal lineHeightPx() const { return font.pixelSize() * height; }
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

inline constexpr const char* kFontFamily = "Roboto";

// Roboto at the given size and weight; letter spacing in logical pixels.
QFont robotoFont(int pixelSize, int weight, qreal letterSpacing = 0);

// Modified copies of a style.
namespace TextStyleHelpers {
TextStyle regular(TextStyle style);
TextStyle medium(TextStyle style);
// The same weight as medium, 500.
TextStyle semiBold(TextStyle style);
TextStyle bold(TextStyle style);
TextStyle withColor(TextStyle style, const QColor& color);
// Underlined, in the given blue (the scheme's, which reads as text in its theme).
TextStyle link(TextStyle style, const QColor& blue);
} // namespace TextStyleHelpers

// The text theme: thirteen styles, dark blue in the light theme and white in the dark one,
// except labelLarge, white in both.
struct TextTheme {
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall CONSTANT)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge CONSTANT)
    // bodySmall in bold
    Q_PROPERTY(TextStyle caption2 READ caption2 CONSTANT)
public:
    TextStyle displayLarge, displayMedium, displaySmall, headlineMedium, headlineSmall, titleLarge,
        titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelSmall, labelLarge;

    TextStyle caption2() const { return TextStyleHelpers::bold(bodySmall); }

    static TextTheme build(bool dark);
    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};
