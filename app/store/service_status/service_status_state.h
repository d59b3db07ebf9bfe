#pragma once

#include "hooks/loading_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The delivery platforms' switches (Bolt, Wolt), both off at creation.
class ServiceStatusState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool isBoltActive READ isBoltActive NOTIFY statusChanged)
    Q_PROPERTY(bool isWoltActive READ isWoltActive NOTIFY statusChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
public:
    using QObject::QObject;

    bool isBoltActive() const { return m_boltActive; }
    bool isWoltActive() const { return m_woltActive; }
    LoadingState* loadingState() { return &m_loading; }

signals:
    void statusChanged();

private:
    bool m_boltActive = false;
    bool m_woltActive = false;
    LoadingState m_loading;
};
