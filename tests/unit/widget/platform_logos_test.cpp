#include "widget/platform_logos.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Wolt's logo is painted in one colour over its opaque pixels: a picture without a transparent
// background would come out as a plain pill with no letters.
TEST(PlatformLogos, TheBundledWoltLogoKeepsItsLettersWhenPaintedInOneColour) {
    PlatformLogos logos;
    const QString url = logos.logoUrl(QStringLiteral("WOLT")).toString();
    ASSERT_TRUE(url.startsWith(QStringLiteral("qrc:")));
    const QImage image(url.mid(3));
    ASSERT_FALSE(image.isNull()) << url.toStdString();
    ASSERT_TRUE(logos.isSingleColour(QStringLiteral("Wolt")));
    int edges = 0;
    const int y = image.height() / 2;
    for (int x = 1; x < image.width(); ++x)
        edges += (qAlpha(image.pixel(x - 1, y)) > 127) != (qAlpha(image.pixel(x, y)) > 127);
    EXPECT_GE(edges, 6) << "letters between transparent gaps across the middle row";
}

} // namespace
