#include "themes/app_color_scheme.h"
#include "themes/button_style.h"
#include "themes/text_style.h"

#include <gtest/gtest.h>

using ElevatedButtonExtension::buttonStyle;

// Each coloured button is its theme's colour with a label that reads on it (white on the light
// theme's shaded colours, dark on the dark theme's bright ones); hovered, it turns a shade further
// from the label.
TEST(ButtonStyle, ColourTableByBrightness) {
    struct Row {
        ButtonColor color;
        QRgb lightBg, darkBg, lightFg, darkFg, border;
    };
    const Row rows[] = {
        {ButtonColor::RED, 0xFFC83737, 0xFFFF6B6B, 0xFFFFFFFF, 0xFF212735, 0},
        {ButtonColor::GREEN, 0xFF2B7A34, 0xFF5FBB68, 0xFFFFFFFF, 0xFF212735, 0},
        {ButtonColor::YELLOW, 0xFFFFD335, 0xFFEDBA35, 0xFF212735, 0xFF212735, 0},
        // Dark blue reads 4.96:1 on the dark theme's blue, short of 4.5:1 as drawn: the darkest blue.
        {ButtonColor::BLUE, 0xFF2566CC, 0xFF4A94FF, 0xFFFFFFFF, 0xFF0F1218, 0},
        {ButtonColor::WHITE, 0xFFFFFFFF, 0x66F0F0F0, 0xFF212735, 0xFFFFFFFF, 0xFFF0F0F0},
        // On the screen's background, so readable there in both themes.
        {ButtonColor::TRANSPARENT, 0, 0, 0xFF212735, 0xFFFFFFFF, 0},
    };
    for (const auto& r : rows) {
        const auto light = buttonStyle(false, r.color);
        const auto dark = buttonStyle(true, r.color);
        const auto name = enumText(r.color);
        EXPECT_EQ(light.background.rgba(), r.lightBg) << name;
        EXPECT_EQ(dark.background.rgba(), r.darkBg) << name;
        EXPECT_EQ(light.foreground.rgba(), r.lightFg) << name;
        EXPECT_EQ(dark.foreground.rgba(), r.darkFg) << name;
        EXPECT_EQ(light.border.rgba(), r.border) << name;
        EXPECT_NE(light.overlay, light.background) << name;
        EXPECT_NE(dark.overlay, dark.background) << name;

        // Disabled: background and foreground at half opacity whatever their alpha was; no border.
        const auto disabled = buttonStyle(true, r.color, ButtonSize::SMALL, true);
        EXPECT_EQ(disabled.background.rgba(), (r.darkBg & 0x00FFFFFF) | 0x80000000u) << name;
        EXPECT_EQ(disabled.foreground.rgba(), (r.darkFg & 0x00FFFFFF) | 0x80000000u) << name;
        EXPECT_EQ(disabled.overlay, dark.overlay) << name;
        EXPECT_EQ(disabled.border.alpha(), 0) << name;
    }
}

TEST(ButtonStyle, PaddingBySize) {
    EXPECT_EQ(buttonStyle(false, ButtonColor::GREEN, ButtonSize::SMALL),
              buttonStyle(false, ButtonColor::GREEN, ButtonSize::MEDIUM));
    EXPECT_EQ(buttonStyle(false, ButtonColor::GREEN, ButtonSize::LARGE).verticalPadding, 26.5);
    EXPECT_EQ(buttonStyle(false).horizontalPadding, 24);
    EXPECT_EQ(buttonStyle(false).background, buttonStyle(false, ButtonColor::GREEN).background);
    EXPECT_EQ(enumText(ButtonColor::TRANSPARENT), "ButtonColor.TRANSPARENT");
}

TEST(TextTheme, StylesAndHelpers) {
    const auto light = TextTheme::build(false);
    const auto dark = TextTheme::build(true);
    EXPECT_EQ(light.labelLarge.color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.titleSmall.color.rgba(), 0xFF212735u);
    EXPECT_EQ(dark.titleSmall.color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.displayMedium.font.pixelSize(), 48);
    EXPECT_EQ(light.displayMedium.lineHeightPx(), 48 * 1.7);
    EXPECT_EQ(light.bodyLarge.font.weight(), 500);
    EXPECT_EQ(light.headlineSmall.font.family(), "Roboto");
    EXPECT_EQ(light.caption2().font.weight(), 700);
    EXPECT_EQ(TextStyleHelpers::semiBold(light.titleSmall).font.weight(), 500);
    EXPECT_EQ(TextStyleHelpers::semiBold(light.titleSmall), TextStyleHelpers::medium(light.titleSmall));
    const auto link = TextStyleHelpers::link(light.bodyLarge, AppColorScheme::light().blue);
    EXPECT_EQ(link.color, AppColorScheme::light().blue);
    EXPECT_TRUE(link.font.underline());
}
