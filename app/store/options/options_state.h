#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The options of the menu catalogue for one session.
class OptionsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;
};
