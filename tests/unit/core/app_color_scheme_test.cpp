#include "themes/app_color_scheme.h"

#include <gtest/gtest.h>

namespace {
std::vector<QRgb> values(const AppColorScheme& s) {
    std::vector<QRgb> out;
    for (const QColor* c : s.colorSlots())
        out.push_back(c->rgba());
    return out;
}

TEST(AppColorSchemeTest, BothThemesHoldTheir23Colours) {
    const std::vector<QRgb> light = {0xFFFFD335, 0xFFFFFFFF, 0xFFF0F0F0, 0xFFF0F0F0, 0xFFF0F0F0, 0xFFF8F8F8,
                                     0xFFF8F8F8, 0xFFF0F0F0, 0xFFE0E0E0, 0xFFF0F0F0, 0xFFFFFFFF, 0xFF212735,
                                     0xFFFFFFFF, 0xA6212735, 0xA6212735, 0xA6212735, 0xB3212735, 0xFF212735,
                                     0xFFC83737, 0xFF2B7A34, 0xFF2566CC, 0xFFF8F8F8, 0x80E0E0E0};
    const std::vector<QRgb> dark = {0xFFEDBA35, 0xFF1A1F2A, 0xFF212735, 0xFF212735, 0xFF1A1F2A, 0xFF212735,
                                    0xFF3E4454, 0xFF3E4454, 0xFF3E4454, 0xB3212735, 0xFF212735, 0xFFFFFFFF,
                                    0xFF3E4454, 0xFFDEDFE1, 0xFF858DA0, 0xFFFFFFFF, 0xFFDEDFE1, 0xFF8A92A5,
                                    0xFFFF6B6B, 0xFF5FBB68, 0xFF4A94FF, 0xFF212735, 0x00000000};
    EXPECT_EQ(values(AppColorScheme::light()), light);
    EXPECT_EQ(values(AppColorScheme::dark()), dark);
}

TEST(AppColorSchemeTest, LerpMixesEveryComponent) {
    const auto light = AppColorScheme::light();
    const auto dark = AppColorScheme::dark();
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    const auto half = light.lerp(dark, 0.5);
    // shadow: 0x80E0E0E0 -> 0x00000000 mixes alpha and colour alike.
    EXPECT_EQ(half.shadow.rgba(), qRgba(0x70, 0x70, 0x70, 0x40));
    EXPECT_EQ(half.primary.rgba(), qRgba(0xF6, 0xC7, 0x35, 0xFF));
}

TEST(AppColorSchemeTest, OpacityPercentRoundsHalfAwayFromZero) {
    const std::pair<int, int> cases[] = {{70, 0xB3}, {50, 0x80}, {40, 0x66}, {30, 0x4D}, {10, 0x1A}};
    for (auto [percent, alpha] : cases)
        EXPECT_EQ(withOpacityPercent(0xFF212735, percent).alpha(), alpha) << percent;
}
} // namespace
