/*
 * Compares the bytes built by the ESC/POS generator with sequences written out by hand, so a
 * changed, missing or reordered command shows up. The first test joins the pieces of a whole test
 * page and checks them as one stream; the others look at one row, one encoded string and one QR
 * code. Much of the expectation rests on printer state: a style command is expected where the
 * style changes, so each line of expected bytes depends on those before it.
 */
#include "utils/escpos/escpos_commands.h"
#include "utils/escpos/escpos_generator.h"
#include "utils/escpos/test_page.h"

#include <gtest/gtest.h>

namespace {
QByteArray bytes(std::initializer_list<int> values) {
    // Bytes are appended one at a time, so zeros inside a command are kept instead of ending a
    // string.
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}
} // namespace

TEST(EscPosGenerator, NetworkTestPageBytes) {
    const auto pieces = escpos::testPagePieces(
        {"Printer IP:", "127.0.0.5", "Port:", "9100", escpos::feed(1) + escpos::feed(1)});
    // The piece count is checked separately because joining the pieces below loses their
    // boundaries.
    ASSERT_EQ(pieces.size(), 9u);
    QByteArray expected;
    // "Quorvel" centred at 6×6: position 0, centre, GS ! 0x55, Kanji off.
    expected += bytes({0x1B, 0x24, 0, 0, 0x1B, 0x61, 49, 0x1D, 0x21, 0x55, 0x1C, 0x2E}) + "Quorvel\n";
    expected += bytes({0x1B, 0x64, 2});
    // Row 1: left column at 0 back to left and normal size; bold value at 6 × 46.5 − 1 = 278 dots.
    expected += bytes({0x1B, 0x24, 0, 0, 0x1B, 0x61, 48, 0x1D, 0x21, 0, 0x1C, 0x2E}) + "Printer IP:";
    // 278 is sent low byte first: 0x16 + 256 × 0x01. Bold stays on after this value, which is why
    // the next label has to switch it off, while alignment and size are already right and are not
    // sent again.
    expected += bytes({0x1B, 0x24, 0x16, 0x01, 0x1B, 0x45, 1, 0x1C, 0x2E}) + "127.0.0.5\n";
    expected += bytes({0x1B, 0x24, 0, 0, 0x1B, 0x45, 0, 0x1C, 0x2E}) + "Port:";
    expected += bytes({0x1B, 0x24, 0x16, 0x01, 0x1B, 0x45, 1, 0x1C, 0x2E}) + "9100\n";
    expected += bytes({0x1B, 0x64, 1, 0x1B, 0x64, 1});
    // QR: centre, bold off, then the printer's own QR commands.
    expected += bytes({0x1B, 0x61, 49, 0x1B, 0x45, 0, 0x1C, 0x2E});
    expected += bytes({0x1D, 0x28, 0x6B, 3, 0, 49, 67, 4, 0x1D, 0x28, 0x6B, 3, 0, 49, 69, 48});
    // The length counts the three bytes after it plus the data: 3 + 7 letters = 10.
    expected += bytes({0x1D, 0x28, 0x6B, 10, 0, 49, 80, 48}) + "QUORVEL";
    expected += bytes({0x1D, 0x28, 0x6B, 3, 0, 49, 82, 48, 0x1D, 0x28, 0x6B, 3, 0, 49, 81, 48});
    expected += bytes({0x1C, 0x2E});
    for (int b = 0; b < 256; ++b)
        expected.append(static_cast<char>(b));
    expected += bytes({0x1B, 0x64, 2}) + "\n\n\n\n\n" + bytes({0x1D, 0x56, 0x30});
    QByteArray all;
    for (const auto& p : pieces)
        all += p;
    EXPECT_EQ(all.toHex(' '), expected.toHex(' '));
}

TEST(EscPosGenerator, LongColumnTextWrapsIntoAFollowingRow) {
    escpos::Generator g;
    const QByteArray out = g.row({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 6, {}}, {"x", 6, {}}});
    // 23 characters fit in a half-width column; the rest goes on below.
    const QByteArray first = bytes({0x1B, 0x24, 0, 0, 0x1C, 0x2E}) + "ABCDEFGHIJKLMNOPQRSTUVW" +
                             bytes({0x1B, 0x24, 0x16, 0x01, 0x1C, 0x2E}) + "x\n";
    // Three letters are left over. The second column has nothing more to print, but its position
    // command is still expected before the line feed.
    const QByteArray second =
        bytes({0x1B, 0x24, 0, 0, 0x1C, 0x2E}) + "XYZ" + bytes({0x1B, 0x24, 0x16, 0x01, 0x1C, 0x2E}) + "\n";
    EXPECT_EQ(out.toHex(' '), (first + second).toHex(' '));
    // The rows above have widths adding to 12; one that adds up to 5 is refused.
    EXPECT_THROW(g.row({{"a", 5, {}}}), std::invalid_argument);
}

TEST(EscPosGenerator, TextIsLatin1WithPlainReplacements) {
    // Each of the 13 characters becomes one byte: Õ is kept as 0xD5, the no-break space turns into
    // a plain space, and the euro sign, which Latin-1 lacks, becomes a question mark.
    EXPECT_EQ(escpos::encodeText(QString::fromUtf8("Õun’s ´x» •\u00A0€")),
              QByteArray("\xD5un's 'x\" . ?", 13));
}

TEST(EscPosGenerator, LongQrDataUsesBothLengthBytes) {
    escpos::Generator g;
    const QByteArray data(300, 'a');
    const QByteArray out = g.qrcode(data);
    // 300 data bytes plus 3 give 303, sent as 47 and 1 because 47 + 256 = 303.
    EXPECT_TRUE(out.contains(bytes({0x1D, 0x28, 0x6B, (303 & 0xFF), 1, 49, 80, 48}) + data));
}
