#include "store/settings/settings_state.h"
#include "support/preferences_fixture.h"
#include "themes/brightness_probe.h"
#include "themes/display_rules.h"
#include "themes/theme.h"
#include "themes/theme_state.h"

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
        ThemeState::instance().followSettings(nullptr);
        ThemeState::instance().setChangeDuration(ThemeState::changeDurationMs);
        PreferencesFixture::TearDown();
    }
    void useMode(ThemeMode mode) {
        QCoro::waitFor(settings.changeThemeMode(mode));
        ThemeState::instance().setChangeDuration(0);
        ThemeState::instance().followSettings(&settings);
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
    // Every display rule draws for the theme in force, not for the stored setting.
    EXPECT_EQ(rules.orderModeColor(QStringLiteral("Online")).rgba(), 0x1A6DCD77u);
    EXPECT_EQ(rules.orderTypeColor(QStringLiteral("DineIn")).rgba(), 0x1A6DCD77u);
    EXPECT_EQ(rules.statusIndicatorColor(QStringLiteral("Pending")).rgba(), 0x80FFFFFFu);
    EXPECT_EQ(rules.orderStatusColor(QStringLiteral("Canceled")).rgba(), 0xFFDEDFE1u);
    // A selected tab is yellow until done.
    EXPECT_EQ(rules.tabLabelColor(QStringLiteral("InProgress"), true).rgba(), 0xFFFFD335u);
    EXPECT_EQ(rules.tabLabelColor(QStringLiteral("Done"), true).rgba(), 0xFF6DCD77u);
}

TEST_F(ThemeTest, StoredModesAndTheAnimatedChange) {
    useMode(ThemeMode::light);
    Theme& t = *Theme::instance();
    EXPECT_FALSE(t.isDarkMode());
    EXPECT_EQ(t.colors(), AppColorScheme::light());
    EXPECT_EQ(t.buttonStyle(QStringLiteral("GREEN")).background, AppColorScheme::light().green);

    ThemeState::instance().setChangeDuration(ThemeState::changeDurationMs);
    QCoro::waitFor(settings.changeThemeMode(ThemeMode::dark));
    EXPECT_TRUE(t.isDarkMode());
    EXPECT_TRUE(t.settingsDarkMode());
    EXPECT_EQ(t.buttonStyle(QStringLiteral("GREEN")).background, AppColorScheme::dark().green);
    // The colours mix over 200 ms and end on the dark scheme.
    EXPECT_FALSE(t.colors() == AppColorScheme::dark());
    for (int i = 0; i < 100 && !(t.colors() == AppColorScheme::dark()); ++i)
        QTest::qWait(20);
    EXPECT_EQ(t.colors(), AppColorScheme::dark());
    // The QML theme shows the app core's scheme itself, not a copy of its own.
    EXPECT_EQ(&t.colors(), &ThemeState::instance().colorScheme());
    EXPECT_EQ(t.styles().scaffoldBackground.rgba(), 0xFF0F1218u);
    EXPECT_EQ(t.text().labelLarge.color.rgba(), 0xFFFFFFFFu);
}
