/*
 * Checks the printer image encoder by turning its bytes back into rows of text and comparing those
 * with the pixels that went in. The decoder walks the stream in order: header, then bands of 24
 * rows, then the spacing reset, and it keeps whatever follows as a tail. The tests use it to check
 * shape, band count, the rule that decides whether a pixel prints, and the feed and cut after a
 * receipt. Its checks inside the walk don't stop it, so one broken stream can report several
 * failures.
 */
#include "utils/escpos/escpos_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the bit-image bands back into rows of '#' (dot) and '.' (blank),
// written from the printer's command reference, not from the encoder.
struct Decoded {
    // Holds the width of the last band read; bands of different widths would not be noticed here.
    int width = 0;
    int bands = 0;
    std::vector<std::string> rows;
    QByteArray tail;
};

// Bands are consumed as long as the next three bytes are the band command, so the band count comes
// from the stream itself and not from the image height.
Decoded decode(const QByteArray& bytes) {
    Decoded d;
    const QByteArray head("\x1B\x61\x31\x1C\x2E\x1B\x33\x10", 8);
    EXPECT_TRUE(bytes.startsWith(head)) << "centre, Kanji off, line spacing 16";
    qsizetype i = head.size();
    while (bytes.mid(i, 3) == QByteArray("\x1B\x2A\x21", 3)) {
        // Low byte first, and read as unsigned so that values from 128 up don't turn negative:
        // 0x14 and 0x02 give 20 + 512 = 532.
        const int w = static_cast<uchar>(bytes[i + 3]) + 256 * static_cast<uchar>(bytes[i + 4]);
        d.width = w;
        i += 5;
        std::vector<std::string> band(24, std::string(w, '.'));
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                // Data runs column by column, three bytes to a column from top to bottom, with the
                // highest bit uppermost. Byte 1, bit step 2 is therefore row 10 of the band.
                const auto byte = static_cast<uchar>(bytes[i + x * 3 + k]);
                for (int bit = 0; bit < 8; ++bit)
                    if (byte & (1 << (7 - bit)))
                        band[k * 8 + bit][x] = '#';
            }
        i += 3 * w;
        EXPECT_EQ(bytes[i], '\n') << "each band ends with LF";
        ++i;
        d.rows.insert(d.rows.end(), band.begin(), band.end());
        ++d.bands;
    }
    EXPECT_EQ(bytes.mid(i, 2), QByteArray("\x1B\x32", 2)) << "default line spacing after the bands";
    d.tail = bytes.mid(i + 2);
    return d;
}

// The format keeps colour and alpha separate, so the fill values reach the encoder unscaled.
// Without a fill the image is fully transparent and should print nothing.
QImage straight(int w, int h, QRgb fill = qRgba(0, 0, 0, 0)) {
    QImage img(w, h, QImage::Format_RGBA8888);
    img.fill(QColor::fromRgba(fill));
    return img;
}

} // namespace

TEST(EscPosImage, OneBandWithAShape) {
    // A 3×2 'L' of black on a transparent ground.
    QImage img = straight(3, 5);
    img.setPixelColor(0, 0, Qt::black);
    img.setPixelColor(0, 1, Qt::black);
    img.setPixelColor(1, 1, Qt::black);
    // A dot in the last source row shows that the row survives and that padding starts right after
    // it, at row 5.
    img.setPixelColor(2, 4, Qt::black);
    const Decoded d = decode(escpos::imageBands(img));
    EXPECT_TRUE(d.tail.isEmpty());
    EXPECT_EQ(d.width, 3);
    ASSERT_EQ(d.bands, 1);
    EXPECT_EQ(d.rows[0], "#..");
    EXPECT_EQ(d.rows[1], "##.");
    EXPECT_EQ(d.rows[2], "...");
    EXPECT_EQ(d.rows[4], "..#");
    for (int r = 5; r < 24; ++r)
        EXPECT_EQ(d.rows[r], "...") << "padding row " << r;
}

// The expected count is height / 24 in whole numbers, plus one: 48 gives 3, 23 gives 1 and 25
// gives 2.
TEST(EscPosImage, AnExactMultipleOf24GetsOneMoreBlankBand) {
    QImage img = straight(2, 48, qRgba(0, 0, 0, 255));
    const Decoded d = decode(escpos::imageBands(img));
    ASSERT_EQ(d.bands, 3);
    EXPECT_EQ(d.rows[47], "##");
    EXPECT_EQ(d.rows[48], "..");
    EXPECT_EQ(d.rows[71], "..");
    EXPECT_EQ(decode(escpos::imageBands(straight(2, 23))).bands, 1);
    EXPECT_EQ(decode(escpos::imageBands(straight(2, 25))).bands, 2);
}

TEST(EscPosImage, ThresholdAndAlphaEdgeCases) {
    struct Case {
        QRgb pixel;
        bool dot;
        const char* why;
    };
    // The cases sit on both sides of the limit: a dot needs (255 − luminance) × alpha / 255 above
    // 127. Opaque 127 gives 128 and prints; opaque 128 gives 127 and stays blank.
    const Case cases[] = {
        {qRgba(0, 0, 0, 255), true, "opaque black"},
        {qRgba(255, 255, 255, 255), false, "opaque white"},
        {qRgba(127, 127, 127, 255), true, "opaque luminance 127"},
        {qRgba(128, 128, 128, 255), false, "opaque luminance 128"},
        {qRgba(0, 0, 0, 0), false, "transparent black"},
        {qRgba(255, 255, 255, 0), false, "transparent white"},
        {qRgba(0, 0, 0, 128), true, "black at opacity 128: 128 > 127"},
        {qRgba(0, 0, 0, 127), false, "black at opacity 127: 127"},
        {qRgba(0, 0, 255, 255), true, "opaque blue is dark"},
        {qRgba(255, 255, 0, 255), false, "opaque yellow is light"},
        {qRgba(100, 100, 100, 200), false, "grey on straight alpha: 155 × 200/255 ≈ 121.6"},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(escpos::imageBands(straight(1, 1, c.pixel)));
        EXPECT_EQ(d.rows[0], c.dot ? "#" : ".") << c.why;
    }
}

TEST(EscPosImage, PremultipliedInputIsJudgedOnStraightAlpha) {
    // Painting yields premultiplied pixels; judging those values directly would
    // print this grey (178 × 200/255 ≈ 139 > 127).
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The fill converts the colour to the image's format, so the stored channels are about 78
    // instead of 100. The encoder has to undo that to reach the same answer as for straight alpha.
    img.fill(QColor::fromRgba(qRgba(100, 100, 100, 200)));
    EXPECT_EQ(decode(escpos::imageBands(img)).rows[0], ".");
}

TEST(EscPosImage, ReceiptIsBandsThenFeedAndCut) {
    QImage img = straight(532, 30, qRgba(0, 0, 0, 255));
    const QByteArray bytes = escpos::receiptImage(img);
    // The first band command follows the 8 header bytes.
    EXPECT_EQ(bytes.mid(8, 5), QByteArray("\x1B\x2A\x21\x14\x02", 5)) << "532 columns";
    const Decoded d = decode(bytes);
    EXPECT_EQ(d.bands, 2);
    // The tail is a feed of two, five line feeds and the cut: 3 + 5 + 3 = 11 bytes.
    EXPECT_EQ(d.tail, QByteArray("\x1B\x64\x02\n\n\n\n\n\x1D\x56\x30", 11));
}
