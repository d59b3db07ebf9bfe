#include "store/settings/settings_state.h"
#include "support/preferences_fixture.h"
#include "themes/brightness_probe.h"
#include "themes/display_rules.h"
#include "themes/theme.h"

#include <QCoro/QCoroTask>
#include <QTest>

// The theme in force against the stored setting: "system" on a dark platform shows the dark
// theme while the stored dark flag stays false.
class ThemeTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        saved = platformBrightness();
        platformBrightness() = [] { return Brightness::dark; };
    }
    void TearDown() override {
        platformBrightness() = saved;
        Theme::instance()->setSettings(nullptr);
        PreferencesFixture::TearDown();
    }
    void useMode(ThemeMode mode) {
        QCoro::waitFor(settings.changeThemeMode(mode));
        Theme::instance()->setSettings(&settings);
        Theme::instance()->setAnimationDuration(0);
    }

    BrightnessProbe saved;
    SettingsState settings;
};

TEST_F(ThemeTest, SystemModeOnADarkPlatformKeepsTheTwoDarkSourcesApart) {
    useMode(ThemeMode::system);
    const Theme& t = *Theme::instance();
    EXPECT_TRUE(t.isDarkMode());
    EXPECT_FALSE(t.settingsDarkMode());
    EXPECT_EQ(t.colors(), AppColorScheme::dark());

    DisplayRules rules;
    // The order mode follows the theme in force, the order type the stored setting.
    EXPECT_EQ(rules.orderModeColor(QStringLiteral("Online")).rgba(), 0x1A6DCD77u);
    EXPECT_EQ(rules.orderTypeColor(QStringLiteral("DineIn")).rgba(), 0xFFE7FFE8u);
    EXPECT_EQ(rules.statusIndicatorColor(QStringLiteral("Pending")).rgba(), 0x80212735u);
    EXPECT_EQ(rules.orderStatusColor(QStringLiteral("Canceled")).rgba(), 0xFF212735u);
    // A selected tab is yellow until done.
    EXPECT_EQ(rules.tabLabelColor(QStringLiteral("InProgress"), true).rgba(), 0xFFFFD335u);
    EXPECT_EQ(rules.tabLabelColor(QStringLiteral("Done"), true).rgba(), 0xFF6DCD77u);
}

TEST_F(ThemeTest, StoredModesAndTheAnimatedChange) {
    useMode(ThemeMode::light);
    Theme& t = *Theme::instance();
    EXPECT_FALSE(t.isDarkMode());
    EXPECT_EQ(t.colors(), AppColorScheme::light());
    EXPECT_EQ(t.buttonStyle(QStringLiteral("GREEN")).background.rgba(), 0xFF6DCD77u);

    t.setAnimationDuration(200);
    QCoro::waitFor(settings.changeThemeMode(ThemeMode::dark));
    EXPECT_TRUE(t.isDarkMode());
    EXPECT_TRUE(t.settingsDarkMode());
    EXPECT_EQ(t.buttonStyle(QStringLiteral("GREEN")).background.rgba(), 0xFF5FBB68u);
    // The colours mix over 200 ms and end on the dark scheme.
    for (int i = 0; i < 100 && !(t.colors() == AppColorScheme::dark()); ++i)
        QTest::qWait(20);
    EXPECT_EQ(t.colors(), AppColorScheme::dark());
    EXPECT_EQ(t.styles().scaffoldBackground.rgba(), 0xFF0F1218u);
    EXPECT_EQ(t.text().labelLarge.color.rgba(), 0xFFFFFFFFu);
}
