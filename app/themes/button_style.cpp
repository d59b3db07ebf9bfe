#include "themes/button_style.h"

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QColor atHalf(QColor c) {
    c.setAlpha(0x80);
    return c;
}

struct Palette {
    QRgb background, overlay, foreground, border;
};

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb darkBlue = 0xFF212735;
constexpr QRgb transparent = 0x00000000;
constexpr QRgb faintGrey = 0x66F0F0F0; // 0xFFF0F0F0 at 40 %

Palette palette(ButtonColor color, bool dark) {
    // A coloured button's highlight is its own colour in the other theme.
    const auto coloured = [dark](QRgb light, QRgb darkVariant) {
        return Palette{dark ? darkVariant : light, dark ? light : darkVariant, white, transparent};
    };
    switch (color) {
    case ButtonColor::RED:
        return coloured(0xFFFF5C5C, 0xFFDC474B);
    case ButtonColor::GREEN:
        return coloured(0xFF6DCD77, 0xFF5FBB68);
    case ButtonColor::YELLOW: {
        // White on yellow reads 1.4:1: the label is dark blue, in both themes.
        Palette yellow = coloured(0xFFFFD335, 0xFFEDBA35);
        yellow.foreground = darkBlue;
        return yellow;
    }
    case ButtonColor::BLUE:
        return coloured(0xFF408CFF, 0xFF2D74DF);
    case ButtonColor::WHITE:
        return {dark ? faintGrey : white, dark ? white : faintGrey, darkBlue, 0xFFF0F0F0};
    case ButtonColor::TRANSPARENT:
        break;
    }
    // Its text lies on the screen's own background: dark blue would vanish in the dark theme.
    return {transparent, faintGrey, dark ? white : darkBlue, transparent};
}

} // namespace

ButtonStyle ElevatedButtonExtension::buttonStyle(bool darkTheme, ButtonColor color, ButtonSize size,
                                                 bool disabled) {
    const Palette p = palette(color, darkTheme);
    ButtonStyle style;
    style.background = disabled ? atHalf(argb(p.background)) : argb(p.background);
    style.foreground = disabled ? atHalf(argb(p.foreground)) : argb(p.foreground);
    style.overlay = argb(p.overlay);
    style.border = disabled ? argb(transparent) : argb(p.border);
    style.verticalPadding = size == ButtonSize::LARGE ? 26.5 : 14;
    return style;
}
