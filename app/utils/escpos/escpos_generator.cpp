/*
 * Turns styled text, rows of columns and QR data into ESC/POS byte strings. Text is first encoded
 * to one byte per character, so byte counts can stand for character counts when lines are cut and
 * measured. The positioning step then works out a dot position, and setStyles adds the commands
 * for what differs from m_style. As m_style carries over from call to call, the pieces have to
 * reach the printer in the order they were made.
 */
#include "utils/escpos/escpos_generator.h"

#include <cmath>
#include <stdexcept>

namespace escpos {

namespace {

// Prefixes GS ( k to the body. The caller supplies the length itself: the first two values are the
// low and high byte of the number of bytes that follow them, so {3, 0, ...} announces three.
QByteArray gsK(std::initializer_list<int> body) {
    QByteArray out("\x1D\x28\x6B", 3);
    for (int b : body)
        out.append(static_cast<char>(b));
    return out;
}

} // namespace

// One part is 558 / 12 = 46.5 dots, so index 6 starts at 278 and index 12, the right edge, at 557.
// Index 0 is handled apart because the minus one would make it negative.
double columnStart(int index) {
    return index == 0 ? 0 : index * (Generator::lineWidth / 12) - 1;
}

QByteArray encodeText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x2019: // ’
        case 0x00B4: // ´
            out.append('\'');
            break;
        case 0x00BB: // »
            out.append('"');
            break;
        case 0x00A0: // no-break space
            out.append(' ');
            break;
        case 0x2022: // •
            out.append('.');
            break;
        default:
            // A character outside the basic plane is two QChars, so it becomes two question marks.
            out.append(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
        }
    }
    return out;
}

QByteArray Generator::setStyles(const TextStyle& style) {
    QByteArray out;
    // The enum's order matters here: left, center and right become the digits '0', '1' and '2'.
    if (style.align != m_style.align) {
        out.append("\x1B\x61", 2);
        out.append(static_cast<char>(48 + static_cast<int>(style.align)));
    }
    // The explicit length of 3 keeps the zero byte that ends the "off" command.
    if (style.bold != m_style.bold)
        out.append(style.bold ? QByteArray("\x1B\x45\x01", 3) : QByteArray("\x1B\x45\x00", 3));
    // Both sizes share one byte, so a change of either sends both: height 6 and width 6 give 5 +
    // 16 * 5 = 85.
    if (style.height != m_style.height || style.width != m_style.width) {
        out.append("\x1D\x21", 2);
        out.append(static_cast<char>((style.height - 1) + 16 * (style.width - 1)));
    }
    out.append("\x1C\x2E", 2);
    m_style = style;
    return out;
}

QByteArray Generator::positioned(const QByteArray& encoded, const TextStyle& style, int columnIndex,
                                 int columnWidth) {
    double from = columnStart(columnIndex);
    // A piece over all 12 parts stays at dot 0 and leaves its alignment to the command from
    // setStyles.
    if (columnWidth != 12) {
        const double to = columnStart(columnIndex + columnWidth) - columnGap;
        // Five characters at normal width take 58.125 dots. Right-aligned in parts 6 to 12 they
        // end at 557 - 5 = 552 and start at 493.875, sent as 494, which is the bytes 0xEE 0x01.
        const double length = encoded.size() * charWidth * style.width;
        if (style.align == Align::right)
            from = to - length;
        else if (style.align == Align::center)
            from = from + (to - from) / 2 - length / 2;
        // Text longer than its space would otherwise give a negative position, which the two bytes
        // below cannot express.
        from = std::max(from, 0.0);
    }
    const long pos = std::lround(from);
    QByteArray out("\x1B\x24", 2);
    out.append(static_cast<char>(pos & 0xFF));
    out.append(static_cast<char>((pos >> 8) & 0xFF));
    out.append(setStyles(style));
    out.append(encoded);
    return out;
}

QByteArray Generator::text(const QString& text, const TextStyle& style, int linesAfter) {
    return positioned(encodeText(text), style, 0, 12) + QByteArray(linesAfter + 1, '\n');
}

QByteArray Generator::row(const std::vector<Column>& columns) {
    int total = 0;
    for (const auto& c : columns)
        total += c.width;
    // Thrown before any style is set, so m_style still matches what was sent. An empty list of
    // columns also ends here.
    if (total != 12)
        throw std::invalid_argument("the widths of a row's columns must add up to 12");

    std::vector<QByteArray> pending;
    pending.reserve(columns.size());
    for (const auto& c : columns)
        pending.push_back(encodeText(c.text));

    QByteArray out;
    bool more = true;
    // Each pass prints one line and runs at least once, so a row of empty texts still gives a line
    // feed.
    while (more) {
        more = false;
        int index = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto& c = columns[i];
            const double from = columnStart(index);
            const double to = columnStart(index + c.width) - columnGap;
            // The left half of a line has 278 - 5 = 273 dots, so 23 characters fit. The minimum of
            // 1 makes each pass use up some text; with 0 the loop would never end for a column
            // narrower than one character.
            const int fits =
                std::max(1, static_cast<int>(std::floor((to - from) / (charWidth * c.style.width))));
            QByteArray piece = pending[i].left(fits);
            pending[i] = pending[i].mid(piece.size());
            more = more || !pending[i].isEmpty();
            out.append(positioned(piece, c.style, index, c.width));
            index += c.width;
        }
        out.append('\n');
    }
    return out;
}

QByteArray Generator::qrcode(const QByteArray& data, int moduleSize, QrLevel level) {
    TextStyle centred;
    centred.align = Align::center;
    QByteArray out = setStyles(centred);
    out.append(gsK({3, 0, 49, 67, moduleSize}));
    out.append(gsK({3, 0, 49, 69, static_cast<int>(level)}));
    // The length counts the three bytes 49, 80, 48 as well as the data: 7 bytes of data give 10,
    // sent as 10 and 0.
    const int storeLength = static_cast<int>(data.size()) + 3;
    out.append(gsK({storeLength & 0xFF, (storeLength >> 8) & 0xFF, 49, 80, 48}));
    out.append(data);
    out.append(gsK({3, 0, 49, 82, 48}));
    // 81 prints the symbol stored above, so it has to come after the data.
    out.append(gsK({3, 0, 49, 81, 48}));
    return out;
}

QByteArray Generator::codeTable() {
    QByteArray out("\x1C\x2E", 2);
    for (int b = 0; b < 256; ++b)
        out.append(static_cast<char>(b));
    return out;
}

} // namespace escpos
