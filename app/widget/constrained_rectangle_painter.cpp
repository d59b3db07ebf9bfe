/*
 * Computes a badge rectangle around a text and paints a rounded fill over the item's own bounds.
 * Each setter ignores an unchanged value; otherwise it stores the value and calls refresh, which
 * notifies bindings and schedules a repaint.
 */
#include "widget/constrained_rectangle_painter.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr qreal minSide = 20;
// Half of minSide, so the smallest badge is a full circle.
constexpr qreal radius = 10;
} // namespace

ConstrainedRectanglePainter::ConstrainedRectanglePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QRectF ConstrainedRectanglePainter::badgeRect(const QSizeF& textSize, qreal horizontalPadding,
                                              qreal verticalPadding) {
    const qreal w = textSize.width();
    const qreal h = textSize.height();
    const qreal badgeW = std::max(minSide, w + 2 * horizontalPadding);
    const qreal badgeH = std::max(minSide, h + 2 * verticalPadding);
    // A text of 10 x 14 with paddings 4 and 2 needs 18 x 18, is raised to 20 x 20 and lands at
    // (-5, -3), outside the text's box on all sides.
    return QRectF(w / 2 - badgeW / 2, (h - badgeH) / 2, badgeW, badgeH);
}

void ConstrainedRectanglePainter::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    refresh();
}

void ConstrainedRectanglePainter::setHorizontalPadding(qreal padding) {
    if (m_horizontalPadding == padding)
        return;
    m_horizontalPadding = padding;
    refresh();
}

void ConstrainedRectanglePainter::setVerticalPadding(qreal padding) {
    if (m_verticalPadding == padding)
        return;
    m_verticalPadding = padding;
    refresh();
}

void ConstrainedRectanglePainter::setTextSize(const QSizeF& size) {
    if (m_textSize == size)
        return;
    m_textSize = size;
    refresh();
}

void ConstrainedRectanglePainter::refresh() {
    emit changed();
    update();
}

void ConstrainedRectanglePainter::paint(QPainter* painter) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
}
