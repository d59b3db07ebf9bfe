#include "store/settings/settings_state.h"
#include "support/preferences_fixture.h"
#include "themes/app_color_scheme.h"
#include "themes/brightness_probe.h"
#include "themes/button_style.h"
#include "themes/component_styles.h"
#include "themes/contrast.h"
#include "themes/dark_icons.h"
#include "themes/display_rules.h"
#include "themes/text_style.h"
#include "themes/theme.h"
#include "themes/theme_state.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>

// Text at least 4.5:1 against the surface it is drawn on, hints and icons at least 3:1 (WCAG
// contrast of the colour laid over its background), in both themes.
namespace {
struct Pair {
    const char* what;
    QColor fg, bg;
    double minimum;
};

std::vector<Pair> pairs(bool dark) {
    const AppColorScheme c = dark ? AppColorScheme::dark() : AppColorScheme::light();
    const ComponentStyles s = ComponentStyles::build(dark);
    const TextTheme t = TextTheme::build(dark);
    const QColor fieldBox = dark ? c.background : QColor(Qt::white);
    const ButtonStyle yellow =
        ElevatedButtonExtension::buttonStyle(dark, ButtonColor::YELLOW, ButtonSize::SMALL, false);
    const QColor filledBox = dark ? c.fieldBackground : QColor(Qt::white);
    return {
        {"body text on a page", t.bodyLarge.color, c.background, 4.5},
        {"body text on a card", t.bodyLarge.color, c.cardBackground, 4.5},
        {"body text on a board column", t.bodyLarge.color, c.surface2, 4.5},
        {"body text on the scaffold", t.bodyLarge.color, s.scaffoldBackground, 4.5},
        {"secondary text on a card", c.secondaryText, c.cardBackground, 4.5},
        {"hint in a field", s.hintColor, fieldBox, 3.0},
        {"hint in a field on a card", s.hintColor, dark ? c.cardBackground : QColor(Qt::white), 3.0},
        {"hint in a filled field", dark ? c.lightColor : s.hintColor, filledBox, 3.0},
        {"field label", c.lightColor1, fieldBox, 4.5},
        {"faint text on a board column", c.lightColor, c.surface2, 4.5},
        {"secondary text of pay fields", c.lightText, c.cardBackground, 4.5},
        {"unselected tab", s.tabLabelUnselected, c.background, 4.5},
        {"icon on a page", s.iconColor, c.background, 3.0},
        {"icon on a card", s.iconColor, c.cardBackground, 3.0},
        {"icon on the app bar", s.appBarForeground, s.appBarBackground, 3.0},
        {"search and filter icons", c.textColor, c.background, 3.0},
        {"close cross", c.onBackground, c.lightBackground1, 3.0},
        {"error text", c.red, c.background, 3.0},
        {"label of a yellow button", yellow.foreground, yellow.background, 4.5},
    };
}

TEST(ContrastTest, TextHintsAndIconsStandOutInBothThemes) {
    for (bool dark : {false, true})
        for (const Pair& p : pairs(dark))
            EXPECT_GE(Contrast::ratio(p.fg, p.bg), p.minimum)
                << (dark ? "dark: " : "light: ") << p.what << " " << qPrintable(p.fg.name(QColor::HexArgb))
                << " on " << qPrintable(p.bg.name(QColor::HexArgb));
}

// The darkest and the lightest opaque neutral pixel of a picture, and how many yellow ones.
struct Tones {
    QRgb darkest = 0xFFFFFFFF, lightest = 0xFF000000;
    int yellow = 0;
};

Tones tones(const QImage& image) {
    Tones out;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) < 255)
                continue;
            if (p == 0xFFFFD335)
                ++out.yellow;
            else if (std::abs(qRed(p) - qBlue(p)) <= 24 && std::abs(qGreen(p) - qBlue(p)) <= 24) {
                const auto lighter = [](QRgb x, QRgb y) { return qGray(x) > qGray(y); };
                out.darkest = lighter(out.darkest, p) ? p : out.darkest;
                out.lightest = lighter(p, out.lightest) ? p : out.lightest;
            }
        }
    return out;
}

TEST(ContrastTest, DarkVariantsOfTwoToneIconsStandOutOnTheDarkBackground) {
    const AppColorScheme dark = AppColorScheme::dark();
    // The board's new-order and drawer icons, a row's drag handle and the actions menu.
    for (const char* asset : {"assets/icons/Pick_up.png", "assets/icons/Dine_in.png",
                              "assets/icons/Delivery_color.png", "assets/icons/svg/cashdesk.svg",
                              "assets/icons/drag_and_drop_vertical.png", "assets/icons/actions.png"}) {
        QImageReader reader(QStringLiteral(":/") + QString::fromLatin1(asset));
        reader.setScaledSize(QSize(48, 48));
        const QImage light = reader.read();
        ASSERT_FALSE(light.isNull()) << asset;
        const Tones before = tones(light);
        EXPECT_LT(Contrast::ratio(QColor::fromRgb(before.darkest), dark.cardBackground), 3.0)
            << asset << ": drawn dark, unreadable as it is";
        const Tones after = tones(darkIconVariant(light));
        EXPECT_GE(Contrast::ratio(QColor::fromRgb(after.lightest), dark.cardBackground), 3.0) << asset;
        EXPECT_GE(Contrast::ratio(QColor::fromRgb(after.lightest), dark.background), 3.0) << asset;
        // The accent is kept.
        EXPECT_EQ(after.yellow, before.yellow) << asset;
    }
}

TEST(ContrastTest, PicturesWithoutDarkBlueKeepTheirColours) {
    for (const char* asset : {"assets/icons/accepted.png", "assets/icons/grey_printer.png"}) {
        const QImage image(QStringLiteral(":/") + QString::fromLatin1(asset));
        ASSERT_FALSE(image.isNull()) << asset;
        EXPECT_EQ(darkIconVariant(image), image) << asset;
    }
}

TEST(ContrastTest, TheProviderDecodesAtTheRequestedSize) {
    DarkIconProvider provider;
    QSize size;
    const QImage svg =
        provider.requestImage(QStringLiteral("assets/icons/svg/cashdesk.svg"), &size, QSize(32, 32));
    EXPECT_EQ(svg.size(), QSize(32, 32));
    EXPECT_EQ(size, QSize(32, 32));
    // A bitmap is not enlarged beyond its own size, as an Image's sourceSize does not.
    EXPECT_EQ(provider.requestImage(QStringLiteral("assets/icons/Pick_up.png"), &size, QSize(96, 96)).size(),
              QSize(48, 48));
    EXPECT_EQ(provider.requestImage(QStringLiteral("assets/icons/Pick_up.png"), &size, QSize(24, 0)).size(),
              QSize(24, 24));
}

// The pairs the screens draw, taken from the theme in force as the components take them, in the
// light and the dark mode and in "system" mode on a dark platform.
class ThemeModeContrastTest : public PreferencesFixture, public ::testing::WithParamInterface<ThemeMode> {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        saved = platformBrightness();
        platformBrightness() = [] { return Brightness::dark; };
        QCoro::waitFor(settings.changeThemeMode(GetParam()));
        ThemeState::instance().setChangeDuration(0);
        ThemeState::instance().followSettings(&settings);
    }
    void TearDown() override {
        platformBrightness() = saved;
        ThemeState::instance().followSettings(nullptr);
        ThemeState::instance().setChangeDuration(ThemeState::changeDurationMs);
        PreferencesFixture::TearDown();
    }

    BrightnessProbe saved;
    SettingsState settings;
};

std::vector<Pair> drawnPairs() {
    const Theme& theme = *Theme::instance();
    const DisplayRules rules;
    const AppColorScheme& c = theme.colors();
    const ComponentStyles& s = theme.styles();
    std::vector<Pair> out;
    for (const char* name : {"GREEN", "RED", "YELLOW", "BLUE"}) {
        const ButtonStyle b = theme.buttonStyle(QString::fromLatin1(name));
        out.push_back({name, b.foreground, b.background, Contrast::text});
        out.push_back({name, b.foreground, b.overlay, Contrast::text});
    }
    for (const char* status : {"Pending", "InProgress", "Done"})
        for (bool selected : {false, true})
            out.push_back({status, rules.tabTitleColor(QString::fromLatin1(status), selected), c.background,
                           Contrast::text});
    // Labels on filled surfaces: the chosen edit-menu tab, category and filter choice, cooking-time
    // preset and pay tab, group numerals, avatars, the delete swipe.
    for (const QColor& fill : {c.primary, theme.accent(), c.green, c.red, c.blue, c.lightColor1})
        out.push_back({"label on a fill", theme.textOn(fill), fill, Contrast::text});
    // The list's status chips, filled with the status colour: small words, which aim above 4.5:1 so
    // that they read at 4.5:1 as drawn. On the red and blue fills no label reaches the full aim: black
    // reaches over 6:1 there, which the screen test measures as drawn.
    for (const char* status : {"New", "Accepted", "InPreparation", "Ready", "InDelivery"}) {
        const QColor chip = rules.orderStatusSecondaryColor(QString::fromLatin1(status));
        out.push_back(
            {status, theme.textOn(chip, Contrast::smallText), Contrast::over(chip, c.background), 6.0});
    }
    // Words on a pale tint of their colour: paid and unpaid badges, the Wolt deadline note, on
    // every surface they lie on: a board card, a list row (online or not), a dialog.
    for (const QColor& tint : {c.green, c.red}) {
        const QColor fill = theme.withOpacity(tint, 0.15);
        for (const QColor& surface :
             {c.background, c.cardBackground, c.surface, c.onPrimary, s.dialogBackground})
            out.push_back({"tinted badge", theme.readable(tint, fill, Contrast::smallText),
                           Contrast::over(fill, surface), Contrast::smallText});
    }
    // The selected customer's name and searched printer, in the accent's hue.
    out.push_back({"accent text on a card", theme.readable(theme.accent(), c.cardBackground),
                   c.cardBackground, Contrast::text});
    for (const QColor& surface : {c.background, c.cardBackground}) {
        out.push_back({"error text", c.red, surface, Contrast::text});
        out.push_back({"success text", c.green, surface, Contrast::text});
        out.push_back({"link", theme.link(theme.text().bodyLarge).color, surface, Contrast::text});
    }
    for (const QColor& dot : {c.green, c.red})
        out.push_back({"platform dot", dot, s.appBarBackground, Contrast::graphics});
    // Controls tell their state by the track and the outline: on a page, a card and a dialog.
    for (const QColor& surface : {c.background, c.cardBackground, s.dialogBackground}) {
        out.push_back({"switch track on", s.switchFill, surface, Contrast::graphics});
        out.push_back({"switch track off", s.controlOutline, surface, Contrast::graphics});
        out.push_back({"radio outline off", s.controlOutline, surface, Contrast::graphics});
        // The chosen ring as the radio draws it: at least 3:1, and stronger than an unchosen one.
        out.push_back({"radio ring chosen", theme.chosenMark(c.primary), surface,
                       std::max(Contrast::graphics, Contrast::ratio(s.controlOutline, surface) + 0.01)});
    }
    out.push_back({"switch thumb on", theme.textOn(s.switchFill), s.switchFill, Contrast::graphics});
    out.push_back({"switch thumb off", theme.white(), Contrast::over(s.controlOutline, c.background),
                   Contrast::graphics});
    // A printer row, selected or not: "Connected" in the shade the row draws.
    for (const QColor& surface : {c.background, c.surface1})
        out.push_back({"printer connected", theme.readable(c.green), surface, Contrast::text});
    out.push_back({"edit-menu channel label", c.onBackground, c.cardBackground, Contrast::text});
    out.push_back({"offline banner icon", theme.textOn(c.red), c.red, Contrast::graphics});
    return out;
}

TEST_P(ThemeModeContrastTest, EveryDrawnPairReads) {
    for (const Pair& p : drawnPairs())
        EXPECT_GE(Contrast::ratio(p.fg, p.bg), p.minimum)
            << p.what << " " << qPrintable(p.fg.name(QColor::HexArgb)) << " on "
            << qPrintable(p.bg.name(QColor::HexArgb)) << ": " << Contrast::ratio(p.fg, p.bg);
}

INSTANTIATE_TEST_SUITE_P(Modes, ThemeModeContrastTest,
                         ::testing::Values(ThemeMode::light, ThemeMode::dark, ThemeMode::system),
                         [](const auto& info) { return std::string(enumName(info.param)); });

TEST(ContrastTest, DarkPicturesAreShownAsDrawn) {
    // Already drawn for the dark theme: recolouring them again turns them into a light block.
    DarkIconProvider provider;
    for (const char* asset :
         {"assets/icons/delivery_details_shimmer_dark.png", "assets/icons/shimmer_edit_menu_dark.png"}) {
        QSize size;
        const QImage drawn = QImageReader(QStringLiteral(":/") + QString::fromLatin1(asset)).read();
        ASSERT_FALSE(drawn.isNull()) << asset;
        EXPECT_EQ(provider.requestImage(QString::fromLatin1(asset), &size, QSize()), drawn) << asset;
    }
}
} // namespace
