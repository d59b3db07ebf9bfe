/*
 * Builds the Roboto fonts and the table of text styles for the light or dark theme.
 * TextTheme::build makes each entry through robotoFont, and the helpers take a style by value,
 * change one aspect and return it, so the caller's style stays as it was.
 */
#include "themes/text_style.h"

QFont robotoFont(int pixelSize, int weight, qreal letterSpacing) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(pixelSize);
    // Weights are on Qt 6's scale, where 400 is normal, 500 medium and 700 bold, so the number can
    // be cast straight to the enum.
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

namespace {
TextStyle weighted(TextStyle style, int weight) {
    style.font.setWeight(static_cast<QFont::Weight>(weight));
    return style;
}
} // namespace

TextStyle TextStyleHelpers::regular(TextStyle style) {
    return weighted(std::move(style), 400);
}
TextStyle TextStyleHelpers::medium(TextStyle style) {
    return weighted(std::move(style), 500);
}
TextStyle TextStyleHelpers::semiBold(TextStyle style) {
    return weighted(std::move(style), 500);
}
TextStyle TextStyleHelpers::bold(TextStyle style) {
    return weighted(std::move(style), 700);
}

TextStyle TextStyleHelpers::withColor(TextStyle style, const QColor& color) {
    style.color = color;
    return style;
}

TextStyle TextStyleHelpers::link(TextStyle style, const QColor& blue) {
    style.font.setUnderline(true);
    style.color = blue;
    return style;
}

TextTheme TextTheme::build(bool dark) {
    const QColor ink = QColor::fromRgba(dark ? 0xFFFFFFFF : 0xFF212735);
    // Height is a factor, not pixels: displayLarge has 60 × 1.17 = 70.2 px lines. Spacing is in
    // pixels, and 0 leaves the font's own spacing untouched.
    const auto style = [&ink](int size, int weight, qreal height, qreal spacing = 0) {
        return TextStyle{robotoFont(size, weight, spacing), ink, height};
    };
    TextTheme t;
    t.displayLarge = style(60, 700, 1.17, -0.005);
    t.displayMedium = style(48, 700, 1.7);
    t.displaySmall = style(34, 700, 1.172, 0.0025);
    t.headlineMedium = style(24, 700, 1.7, 0.0025);
    t.headlineSmall = style(20, 700, 1.15);
    t.titleLarge = style(18, 700, 1.17, 0.0015);
    t.titleMedium = style(16, 700, 1.5, 0.0015);
    t.titleSmall = style(14, 700, 1.14);
    t.bodyLarge = style(12, 500, 1.17);
    t.bodyMedium = style(10, 400, 1.2);
    t.bodySmall = style(8, 400, 1.125, 0.0004);
    t.labelSmall = style(8, 400, 1.125, 0.0001);
    // Built without the lambda because that would give it the ink colour, which is dark in the
    // light theme.
    t.labelLarge = TextStyle{robotoFont(14, 700), QColor::fromRgba(0xFFFFFFFF), 1.14};
    return t;
}
