#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Printing for one session.
class PrinterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;

    // Stops the periodic USB printer scan, if one runs.
    void dispose() {}
};
