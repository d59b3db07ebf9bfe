#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The device's identity and the branch it serves.
class DeviceInfoState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;
};
