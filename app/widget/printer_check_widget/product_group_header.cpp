/*
 * Paints a course header at the canvas's running height and moves the canvas past it; the index
 * counts from zero, so 0 prints as I.
 */
#include "widget/printer_check_widget/product_group_header.h"

#include "widget/printer_check_widget/receipt_format.h"

namespace ProductGroupHeaderPrint {

void paint(ReceiptCanvas& c, int index) {
    const QString numeral = romanNumeral(index + 1);
    const QFont font = receipt_style::base();
    const qreal textW = ReceiptCanvas::textWidth(numeral, font);
    const qreal textH = ReceiptCanvas::textHeight(numeral, font, ReceiptCanvas::width);
    // The badge grows for long numerals, with 4 pixels on each side: text 30 wide gives 38, while
    // text 6 wide stays at the minimum of 20.
    const qreal badgeW = std::max(badgeMin, textW + 8);
    const qreal badgeH = std::max(badgeMin, textH);
    const qreal top = c.y();
    c.fillRect(QRectF(0, top, badgeW, badgeH), Qt::black, 4);
    c.text(0, top + (badgeH - textH) / 2, badgeW, numeral, font, Qt::AlignHCenter, Qt::white);
    c.fillRect(QRectF(badgeW, top + badgeH / 2 - 0.5, ReceiptCanvas::width - badgeW, 1), Qt::black);
    c.space(badgeH);
}

} // namespace ProductGroupHeaderPrint
