#pragma once

#include "widget/printer_check_widget/receipt_canvas.h"

// The course header as a receipt prints it: a black badge with the course's
// Roman numeral and a black line filling the rest of the row.
namespace ProductGroupHeaderPrint {
constexpr qreal badgeMin = 20;
void paint(ReceiptCanvas& canvas, int index);
} // namespace ProductGroupHeaderPrint
