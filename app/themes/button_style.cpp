#include "themes/button_style.h"

#include "themes/app_color_scheme.h"
#include "themes/component_styles.h"
#include "themes/contrast.h"

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QColor atHalf(QColor c) {
    c.setAlpha(0x80);
    return c;
}

struct Palette {
    QColor background, overlay, foreground, border;
};

constexpr QRgb transparent = 0x00000000;
constexpr QRgb faintGrey = 0x66F0F0F0; // 0xFFF0F0F0 at 40 %

// A label drawn smoothed falls a little short of its colour's contrast: the button's label aims
// above 4.5:1 so that what is drawn reads at 4.5:1 (the dark theme's blue takes the darkest blue).
constexpr double buttonLabel = 5.0;

// A coloured button is its theme's colour (laid over the page) with the label that reads on it;
// hovered or pressed it turns a shade further from the label, so the label reads better still (a
// white one, which cannot get lighter, turns light grey).
Palette coloured(const QColor& fill, const QColor& page, const QColor& border = argb(transparent)) {
    const QColor seen = Contrast::over(fill, page);
    const QColor label = Contrast::textOn(seen, buttonLabel);
    const QColor away = label == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    const QColor hover = seen == away ? argb(0xFFF0F0F0) : lerpColor(seen, away, 0.15);
    return {fill, hover, label, border};
}

Palette palette(ButtonColor color, bool dark) {
    const AppColorScheme scheme = dark ? AppColorScheme::dark() : AppColorScheme::light();
    const QColor page = scheme.background;
    switch (color) {
    case ButtonColor::RED:
        return coloured(scheme.red, page);
    case ButtonColor::GREEN:
        return coloured(scheme.green, page);
    case ButtonColor::YELLOW:
        return coloured(scheme.primary, page);
    case ButtonColor::BLUE:
        return coloured(scheme.blue, page);
    case ButtonColor::WHITE:
        return coloured(dark ? argb(faintGrey) : argb(0xFFFFFFFF), page, argb(0xFFF0F0F0));
    case ButtonColor::TRANSPARENT:
        break;
    }
    // Its text lies on the screen's own background: dark blue would vanish in the dark theme.
    return {argb(transparent), argb(faintGrey), scheme.onBackground, argb(transparent)};
}

} // namespace

ButtonStyle ElevatedButtonExtension::buttonStyle(bool darkTheme, ButtonColor color, ButtonSize size,
                                                 bool disabled) {
    const Palette p = palette(color, darkTheme);
    ButtonStyle style;
    style.background = disabled ? atHalf(p.background) : p.background;
    style.foreground = disabled ? atHalf(p.foreground) : p.foreground;
    style.overlay = p.overlay;
    style.border = disabled ? argb(transparent) : p.border;
    style.verticalPadding = size == ButtonSize::LARGE ? 26.5 : 14;
    return style;
}
