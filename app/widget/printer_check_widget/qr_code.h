#pragma once

#include <QImage>
#include <QString>

namespace QrCode {
// A square image `size` pixels across: black square modules of `text` (error
// correction L, version chosen by the encoder) inside a transparent quiet
// margin of `margin` pixels. Null when the text cannot be encoded.
QImage image(const QString& text, qreal size, qreal margin);
} // namespace QrCode
