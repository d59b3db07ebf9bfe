/*
 * Builds a printer's test page as a list of separate byte strings, with one generator carrying the
 * style from piece to piece.
 */
#include "utils/escpos/test_page.h"

#include "utils/escpos/escpos_commands.h"
#include "utils/escpos/escpos_generator.h"

namespace escpos {

std::vector<QByteArray> testPagePieces(const TestPageContent& content) {
    Generator generator;
    TextStyle title;
    title.align = Align::center;
    // At six times the width the seven letters take 488.25 of the 558 dots, so the word stays on
    // one line.
    title.height = 6;
    title.width = 6;
    TextStyle bold;
    bold.bold = true;
    // A braced list is evaluated from left to right, so the generator's style changes happen in
    // print order.
    return {
        generator.text(QStringLiteral("Quorvel"), title),
        feed(2),
        generator.row({{content.firstLabel, 6, {}}, {content.firstValue, 6, bold}}),
        generator.row({{content.secondLabel, 6, {}}, {content.secondValue, 6, bold}}),
        content.feedAfterRows,
        generator.qrcode("QUORVEL", 4, QrLevel::L),
        Generator::codeTable(),
        feed(2),
        cut(),
    };
}

} // namespace escpos
