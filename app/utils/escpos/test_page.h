#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace escpos {

// What a printer's test page shows besides the fixed parts.
struct TestPageContent {
    QString firstLabel;  // "Printer IP:" / "Printer Product Id:"
    QString firstValue;  // printed bold
    QString secondLabel; // "Port:" / "Vendor Id:"
    QString secondValue; // printed bold
    QByteArray feedAfterRows;
};

// The test page as its nine pieces, in print order, all made by one generator
// so that each piece starts from the style the one before left: the product
// word, a feed, the two label rows, the given feed, the printer's own QR code of
// "QUORVEL", the code table, a feed and the cut. Spooler printers get one
// document per piece; network printers get them in one write.
std::vector<QByteArray> testPagePieces(const TestPageContent& content);

} // namespace escpos
