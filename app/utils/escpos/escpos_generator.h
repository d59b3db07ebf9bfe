#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace escpos {

enum class Align { left, center, right };

struct TextStyle {
    Align align = Align::left;
    bool bold = false;
    int height = 1; // 1…8 times the normal height
    int width = 1;  // 1…8 times the normal width
    bool operator==(const TextStyle&) const = default;
};

// One column of a row: the line is split into 12 equal parts and a column
// spans `width` of them.
struct Column {
    QString text;
    int width = 6;
    TextStyle style;
};

enum class QrLevel { L = 48, M = 49, Q = 50, H = 51 };

// Text, rows and QR codes for 80 mm paper (558 dots, 48 characters of font A).
// The generator remembers the style it last sent and sends a style command only
// where the wanted style differs from it, like the printer keeps it.
class Generator {
public:
    static constexpr double lineWidth = 558;
    static constexpr double charWidth = lineWidth / 48; // 11.625 dots at normal width
    static constexpr double columnGap = 5;

    // The changed parts of the style, then Kanji mode off.
    QByteArray setStyles(const TextStyle& style);
    // One text piece at the left margin, then linesAfter + 1 line feeds.
    QByteArray text(const QString& text, const TextStyle& style = {}, int linesAfter = 0);
    // Columns side by side; text that does not fit goes on in a following row
    // of the same columns. Widths must add up to 12.
    QByteArray row(const std::vector<Column>& columns);
    // The printer draws the code itself (GS ( k), after centring.
    QByteArray qrcode(const QByteArray& data, int moduleSize = 4, QrLevel level = QrLevel::L);
    // Kanji mode off, then every byte value 0…255, to show the printer's code table.
    static QByteArray codeTable();

    const TextStyle& currentStyle() const { return m_style; }

private:
    QByteArray positioned(const QByteArray& encoded, const TextStyle& style, int columnIndex,
                          int columnWidth);

    TextStyle m_style;
};

// Latin-1 text for the printer: typographic quotes, the no-break space and the
// bullet become their plain forms; other characters outside Latin-1 become '?'.
QByteArray encodeText(const QString& text);

// Where column `index` starts, in dots.
double columnStart(int index);

} // namespace escpos
