#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// QML's access to the popup panel placement.
class PopupLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The panel's rectangle in the overlay for a button at `button` (overlay coordinates).
    Q_INVOKABLE QRectF place(const QRectF& button, const QSizeF& overlay, const QPointF& offset,
                             const QSizeF& panelSize) const;
};
