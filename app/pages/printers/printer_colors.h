#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours that carry a meaning on the printers page, the same in both
// themes: the selection bar tells USB from network printers. "Connected" takes the theme's
// green in the shade that reads on the row (Theme.readable).
class PrinterColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor usbSelection READ usbSelection CONSTANT)
    Q_PROPERTY(QColor lanSelection READ lanSelection CONSTANT)
    Q_PROPERTY(QColor connectedBadge READ connectedBadge CONSTANT)
    Q_PROPERTY(QColor inactiveBadge READ inactiveBadge CONSTANT)
public:
    using QObject::QObject;

    QColor usbSelection() const { return QColor::fromRgba(0xFF408CFF); }
    QColor lanSelection() const { return QColor::fromRgba(0xFFFFD335); }
    QColor connectedBadge() const { return QColor::fromRgba(0xFFC5EBC8); }
    QColor inactiveBadge() const { return QColor::fromRgba(0xFFF4F4F4); }
};
