#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <limits>
#include <vector>

// The receipt styles: black Roboto, size 12 bold as the base, weight 500 as "medium".
namespace receipt_style {
QFont base(qreal pixelSize = 12);
QFont medium(qreal pixelSize = 12);
QFont weighted(qreal pixelSize, QFont::Weight weight);
} // namespace receipt_style

// A receipt laid out top to bottom in logical pixels. Blocks are placed at a
// running height and recorded as paint steps, so the image can be made exactly
// as tall as its content and drawn 280 logical pixels wide at a ratio of 1.9.
class ReceiptCanvas {
public:
    static constexpr qreal width = 280;
    static constexpr qreal pixelRatio = 1.9;
    static constexpr qreal unlimited = std::numeric_limits<qreal>::max();

    qreal y() const { return m_y; }
    void space(qreal h) { m_y += h; }
    // A full-width black line of thickness 1.
    void separator();

    // Lays out `text` wrapped within [x, x + w) with its top at `top` and
    // returns its height. Long words break anywhere so nothing runs off the paper.
    qreal text(qreal x, qreal top, qreal w, const QString& text, const QFont& font,
               Qt::Alignment align = Qt::AlignLeft, const QColor& color = Qt::black);
    // The same at the running height, advancing past it.
    void textBlock(const QString& text, const QFont& font, Qt::Alignment align = Qt::AlignLeft, qreal x = 0,
                   qreal w = width);
    void fillRect(const QRectF& rect, const QColor& color, qreal radius = 0);
    void strokeRect(const QRectF& rect, qreal thickness);
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal thickness);
    void image(const QRectF& target, const QImage& image);
    void paint(std::function<void(QPainter&)> step) { m_steps.push_back(std::move(step)); }

    static qreal textHeight(const QString& text, const QFont& font, qreal w);
    // The width of one unwrapped line.
    static qreal textWidth(const QString& text, const QFont& font);

    // 532 dots wide, transparent ground (it prints blank), as tall as the content
    // (at most `maxHeight` logical pixels).
    QImage render(qreal maxHeight = unlimited) const;

private:
    qreal m_y = 0;
    std::vector<std::function<void(QPainter&)>> m_steps;
};
