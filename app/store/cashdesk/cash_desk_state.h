#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The cash desk of a session: its open session and the business entity's shift.
class CashDeskState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;

    // Forgets the local session and shift without calling the backend.
    void removeLocalSession() {}
};
