#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The signed-in session. Here only what the route guard needs: the current
// user, none while nobody is signed in.
class AuthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(QVariant currentUser READ currentUser NOTIFY currentUserChanged)
public:
    using QObject::QObject;

    QVariant currentUser() const { return m_currentUser; }
    bool hasCurrentUser() const { return m_currentUser.isValid(); }
    void setCurrentUser(const QVariant& user) {
        m_currentUser = user;
        emit currentUserChanged();
    }

signals:
    void currentUserChanged();

private:
    QVariant m_currentUser;
};
