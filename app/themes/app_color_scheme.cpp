/*
 * Builds the light and dark colour schemes from fixed ARGB values, and blends or compares two
 * schemes. Blending and comparing walk the pointer arrays from colorSlots(), so slot i must mean
 * the same colour in both schemes. light() and dark() assign each colour by name instead, and one
 * left out there would stay an invalid QColor.
 */
#include "themes/app_color_scheme.h"

#include <cmath>

namespace {
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb transparent = 0x00000000;

// The plain QColor(QRgb) constructor ignores alpha, which would turn transparent into opaque
// black; fromRgba keeps it.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// Rounds to the nearest step instead of cutting off: 0 to 255 at 0.5 gives 127.5, so 128. Keep t
// within 0 to 1, since nothing clamps it and QColor takes a component outside 0 to 255 as invalid.
int mix(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}
} // namespace

QColor withOpacityPercent(QRgb value, int percent) {
    QColor c = QColor::fromRgba(value);
    // Replaces the alpha the value came with rather than scaling it: 65 % gives 165.75, so 166
    // (0xA6).
    c.setAlpha(static_cast<int>(std::lround(255.0 * percent / 100.0)));
    return c;
}

// The pointers lead into this object and are good only while it lives. A new colour needs an entry
// here and a higher slotCount; with too few entries the rest of the array is null, and lerp()
// would dereference it.
std::array<QColor*, AppColorScheme::slotCount> AppColorScheme::colorSlots() {
    return {&primary,
            &background,
            &surface,
            &surface1,
            &surface2,
            &cardBackground,
            &lightBackground,
            &lightBackground1,
            &lightBackground2,
            &translucentSurface,
            &onPrimary,
            &onBackground,
            &fieldBackground,
            &lightColor,
            &lightColor1,
            &lightText,
            &textColor,
            &secondaryText,
            &red,
            &green,
            &blue,
            &buttonBackground,
            &shadow};
}

std::array<const QColor*, AppColorScheme::slotCount> AppColorScheme::colorSlots() const {
    // Lets the list of members stand in one place. The other overload only takes addresses, so
    // nothing is written through the cast.
    auto mutableSlots = const_cast<AppColorScheme*>(this)->colorSlots();
    std::array<const QColor*, slotCount> out{};
    for (int i = 0; i < slotCount; ++i)
        out[i] = mutableSlots[i];
    return out;
}

AppColorScheme AppColorScheme::lerp(const AppColorScheme& other, double t) const {
    AppColorScheme mixed;
    const auto from = colorSlots();
    const auto to = other.colorSlots();
    // mixed is not const, so this picks the overload with writable pointers. Halfway from the
    // light shadow (alpha 128, grey 224) to the dark one (all zero), the slot gets alpha 64 and
    // grey 112.
    auto into = mixed.colorSlots();
    for (int i = 0; i < slotCount; ++i) {
        const QColor& a = *from[i];
        const QColor& b = *to[i];
        *into[i] = QColor(mix(a.red(), b.red(), t), mix(a.green(), b.green(), t), mix(a.blue(), b.blue(), t),
                          mix(a.alpha(), b.alpha(), t));
    }
    return mixed;
}

// Compares packed 8-bit ARGB, so two colours held in different colour models still match when
// their components come out the same.
bool operator==(const AppColorScheme& a, const AppColorScheme& b) {
    const auto x = a.colorSlots();
    const auto y = b.colorSlots();
    for (int i = 0; i < AppColorScheme::slotCount; ++i)
        if (x[i]->rgba() != y[i]->rgba())
            return false;
    return true;
}

AppColorScheme AppColorScheme::light() {
    AppColorScheme s;
    s.primary = argb(0xFFFFD335);
    s.background = argb(white);
    s.surface = argb(0xFFF0F0F0);
    s.surface1 = argb(0xFFF0F0F0);
    s.surface2 = argb(0xFFF0F0F0);
    s.cardBackground = argb(0xFFF8F8F8);
    s.lightBackground = argb(0xFFF8F8F8);
    s.lightBackground1 = argb(0xFFF0F0F0);
    s.lightBackground2 = argb(0xFFE0E0E0);
    s.translucentSurface = argb(0xFFF0F0F0);
    s.onPrimary = argb(white);
    s.onBackground = argb(DarkBlue::color);
    s.fieldBackground = argb(white);
    // Faint text and labels: the dark blue at 40 % reads 2.4:1 on white, at 65 % 4.5:1 on the
    // lightest greys as well.
    s.lightColor = withOpacityPercent(DarkBlue::color, 65);
    s.lightColor1 = withOpacityPercent(DarkBlue::color, 65);
    s.lightText = withOpacityPercent(DarkBlue::color, 65);
    s.textColor = withOpacityPercent(DarkBlue::color, 70);
    s.secondaryText = argb(DarkBlue::color);
    // Red, green and blue serve as text on the light surfaces and as fills under white labels
    // (main actions, chosen pay tabs): the brand hues shaded until both read at 4.5:1.
    s.red = argb(0xFFC83737);
    s.green = argb(0xFF2B7A34);
    s.blue = argb(0xFF2566CC);
    s.buttonBackground = argb(0xFFF8F8F8);
    s.shadow = withOpacityPercent(0xFFE0E0E0, 50);
    return s;
}

AppColorScheme AppColorScheme::dark() {
    AppColorScheme s;
    s.primary = argb(0xFFEDBA35);
    // The page is darker than the cards (shade500), and fields are lighter still (shade400).
    s.background = argb(DarkBlue::shade600);
    s.surface = argb(DarkBlue::color);
    s.surface1 = argb(DarkBlue::color);
    s.surface2 = argb(DarkBlue::shade600);
    s.cardBackground = argb(DarkBlue::color);
    s.lightBackground = argb(DarkBlue::shade400);
    s.lightBackground1 = argb(DarkBlue::shade400);
    s.lightBackground2 = argb(DarkBlue::shade400);
    s.translucentSurface = withOpacityPercent(DarkBlue::color, 70);
    s.onPrimary = argb(DarkBlue::color);
    s.onBackground = argb(white);
    s.fieldBackground = argb(DarkBlue::shade400);
    s.lightColor = argb(DarkBlue::shade50);
    s.lightColor1 = argb(DarkBlue::shade100);
    s.lightText = argb(white);
    s.textColor = argb(DarkBlue::shade50);
    // A shade lighter than the labels' darkBlue 100, which reads 4.49:1 on a card.
    s.secondaryText = argb(0xFF8A92A5);
    // On the dark surfaces the hues are lightened until they read at 4.5:1 as text; labels on them
    // are dark (see Contrast::textOn).
    s.red = argb(0xFFFF6B6B);
    s.green = argb(0xFF5FBB68);
    s.blue = argb(0xFF4A94FF);
    s.buttonBackground = argb(DarkBlue::color);
    s.shadow = argb(transparent);
    return s;
}
