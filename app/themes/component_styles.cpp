#include "themes/component_styles.h"

#include "themes/app_color_scheme.h"

#include <cmath>

namespace {
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}
} // namespace

QColor lerpColor(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    const QRgb p = a.rgba(), q = b.rgba();
    return QColor::fromRgba(qRgba(mix(qRed(p), qRed(q)), mix(qGreen(p), qGreen(q)), mix(qBlue(p), qBlue(q)),
                                  mix(qAlpha(p), qAlpha(q))));
}

ComponentStyles ComponentStyles::build(bool dark) {
    const auto pick = [dark](QRgb light, QRgb darkValue) { return argb(dark ? darkValue : light); };
    ComponentStyles s;
    s.primaryColor = pick(0xFFFFD335, 0xFFEDBA35);
    // The dark theme keeps the toolkit's black shadow.
    s.shadowColor = pick(0x1A212735, 0xFF000000);
    s.scaffoldBackground = pick(0xFFF8F8F8, 0xFF0F1218);
    s.dialogBackground = pick(0xFFFFFFFF, 0xFF1A1F2A);
    s.popupMenuColor = pick(0xFFFFFFFF, 0xFF212735);
    s.dividerColor = pick(0xFFF0F0F0, 0xFF212735);
    s.iconColor = pick(0xFF212735, 0xFFFFFFFF);
    s.tooltipColor = argb(0xFFFFD335);
    s.tabIndicator = argb(0xFF6DCD77);
    s.tabLabelSelected = argb(0xFF212735);
    // Unselected tabs and field labels in the scheme's faint text colour, readable at 4.5:1.
    s.tabLabelUnselected = pick(0xA6212735, 0xFFFFFFFF);
    s.appBarBackground = pick(0xFFFFFFFF, 0xFF1A1F2A);
    s.appBarForeground = pick(0xFF212735, 0xFFFFFFFF);
    s.textButtonForeground = argb(0xFFFFD335);
    s.textButtonBackground = pick(0xFFF0F0F0, 0xFF3E4454);
    s.textButtonOverlay = pick(0x80E0E0E0, 0x80212735);
    s.elevatedButtonBackground = pick(0xFF6DCD77, 0xFF5FBB68);
    s.inputBorder = pick(0xFFF0F0F0, 0xFF212735);
    s.inputEnabledBorder = pick(0xFFF0F0F0, 0xFF3E4454);
    // Hints must stand out at 3:1: the dark blue at 40 % reads 2.4:1 on a white field and all but
    // vanishes on the dark theme's; the light theme takes it at 60 %, the dark theme its own
    // label grey (darkBlue 100).
    s.hintColor = pick(0x99212735, DarkBlue::shade100);
    s.inputLabelColor = pick(0xA6212735, 0xFFFFFFFF);
    s.checkboxFill = argb(0xFFFF5C5C);
    s.radioFill = pick(0xFFFF5C5C, 0xFFDC474B);
    // A switch that is on reads as on: the theme's green, not the red of errors and refusals,
    // shaded in the light theme until the track stands out at 3:1.
    s.switchFill = pick(0xFF2B7A34, 0xFF5FBB68);
    // The track of a switch that is off and the ring of a radio that is not chosen: the pale greys
    // of the surfaces would all but vanish on them; these stand out at 3:1 on page, card and dialog.
    s.controlOutline = pick(0x99212735, DarkBlue::shade200);
    // The dark theme sets no selection colour: the primary at 30 % reads on both.
    s.selectionColor = pick(0x4DFFD335, 0x4DEDBA35);
    return s;
}

ComponentStyles ComponentStyles::lerp(const ComponentStyles& other, double t) const {
    ComponentStyles out = *this;
    QColor ComponentStyles::*members[] = {&ComponentStyles::primaryColor,
                                          &ComponentStyles::shadowColor,
                                          &ComponentStyles::scaffoldBackground,
                                          &ComponentStyles::dialogBackground,
                                          &ComponentStyles::popupMenuColor,
                                          &ComponentStyles::dividerColor,
                                          &ComponentStyles::iconColor,
                                          &ComponentStyles::tooltipColor,
                                          &ComponentStyles::tabIndicator,
                                          &ComponentStyles::tabLabelSelected,
                                          &ComponentStyles::tabLabelUnselected,
                                          &ComponentStyles::appBarBackground,
                                          &ComponentStyles::appBarForeground,
                                          &ComponentStyles::textButtonForeground,
                                          &ComponentStyles::textButtonBackground,
                                          &ComponentStyles::textButtonOverlay,
                                          &ComponentStyles::elevatedButtonBackground,
                                          &ComponentStyles::inputBorder,
                                          &ComponentStyles::inputEnabledBorder,
                                          &ComponentStyles::hintColor,
                                          &ComponentStyles::inputLabelColor,
                                          &ComponentStyles::checkboxFill,
                                          &ComponentStyles::radioFill,
                                          &ComponentStyles::switchFill,
                                          &ComponentStyles::controlOutline,
                                          &ComponentStyles::selectionColor};
    for (auto member : members)
        out.*member = lerpColor(this->*member, other.*member, t);
    return out;
}
