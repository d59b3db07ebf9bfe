#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A filled rounded badge (radius 10) behind a text of size textSize: the text
// plus the paddings on each side, at least 20 x 20, centred on the text. The
// view places the item over `badge` (relative to the text's box); the badge may
// reach beyond that box.
class ConstrainedRectanglePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal horizontalPadding READ horizontalPadding WRITE setHorizontalPadding NOTIFY changed)
    Q_PROPERTY(qreal verticalPadding READ verticalPadding WRITE setVerticalPadding NOTIFY changed)
    Q_PROPERTY(QSizeF textSize READ textSize WRITE setTextSize NOTIFY changed)
    Q_PROPERTY(QRectF badge READ badge NOTIFY changed)
public:
    explicit ConstrainedRectanglePainter(QQuickItem* parent = nullptr);

    static QRectF badgeRect(const QSizeF& textSize, qreal horizontalPadding, qreal verticalPadding);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal horizontalPadding() const { return m_horizontalPadding; }
    void setHorizontalPadding(qreal padding);
    qreal verticalPadding() const { return m_verticalPadding; }
    void setVerticalPadding(qreal padding);
    QSizeF textSize() const { return m_textSize; }
    void setTextSize(const QSizeF& size);
    QRectF badge() const { return badgeRect(m_textSize, m_horizontalPadding, m_verticalPadding); }

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    void refresh();

    QColor m_color;
    qreal m_horizontalPadding = 0;
    qreal m_verticalPadding = 0;
    QSizeF m_textSize;
};
