#include "themes/app_color_scheme.h"
#include "themes/button_style.h"
#include "themes/component_styles.h"
#include "themes/dark_icons.h"
#include "themes/display_rules.h"
#include "themes/text_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cmath>

// Text at least 4.5:1 against the surface it is drawn on, hints and icons at least 3:1 (WCAG
// contrast of the colour laid over its background), in both themes.
namespace {
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) {
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

QRgb over(const QColor& fg, const QColor& bg) {
    const double a = fg.alphaF();
    const auto mix = [a](int f, int b) { return static_cast<int>(std::lround(f * a + b * (1 - a))); };
    return qRgb(mix(fg.red(), bg.red()), mix(fg.green(), bg.green()), mix(fg.blue(), bg.blue()));
}

double contrast(const QColor& fg, const QColor& bg) {
    const double x = luminance(over(fg, bg)), y = luminance(bg.rgb());
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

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
        {"secondary text on a card", c.secondaryText, c.cardBackground, 3.0},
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
            EXPECT_GE(contrast(p.fg, p.bg), p.minimum)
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
                out.darkest = luminance(p) < luminance(out.darkest) ? p : out.darkest;
                out.lightest = luminance(p) > luminance(out.lightest) ? p : out.lightest;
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
        EXPECT_LT(contrast(QColor::fromRgb(before.darkest), dark.cardBackground), 3.0)
            << asset << ": drawn dark, unreadable as it is";
        const Tones after = tones(darkIconVariant(light));
        EXPECT_GE(contrast(QColor::fromRgb(after.lightest), dark.cardBackground), 3.0) << asset;
        EXPECT_GE(contrast(QColor::fromRgb(after.lightest), dark.background), 3.0) << asset;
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
TEST(ContrastTest, TheSelectedTabsTitleReadsOnTheLightTheme) {
    // The stored setting is light until a test changes it.
    const DisplayRules rules;
    for (const char* status : {"Pending", "InProgress"})
        EXPECT_GE(contrast(rules.tabTitleColor(QString::fromLatin1(status), true), QColor(Qt::white)), 4.5)
            << status;
    // The bar under it keeps the yellow.
    EXPECT_EQ(rules.tabLabelColor(QStringLiteral("Pending"), true), QColor::fromRgba(0xFFFFD335));
}
} // namespace
