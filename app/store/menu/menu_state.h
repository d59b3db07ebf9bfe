#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The menu catalogue for one session.
class MenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;
};
