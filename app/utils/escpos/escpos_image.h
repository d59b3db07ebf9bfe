#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace escpos {

// Which pixels print: the inverted colour, laid over transparent black by the
// pixel's own opacity, must have a luminance above 127. Computed on straight
// (not premultiplied) alpha so that antialiased text edges keep their weight.
// Row-major, one entry per pixel, true = dot.
std::vector<bool> imageDots(const QImage& image);

// The image as ESC/POS bit-image bands: centred, line spacing 16, one
// `ESC * 33` command of 24 rows per band (the last band padded with blank rows;
// a height that is a multiple of 24 gets one more, blank band), then the
// default line spacing again. Starts from the printer's reset state.
QByteArray imageBands(const QImage& image);

// A whole receipt image as sent to a printer: the bands, a feed of two lines
// and the cut.
QByteArray receiptImage(const QImage& image);

} // namespace escpos
