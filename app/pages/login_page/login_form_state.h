#pragma once

#include "hooks/loading_state.h"
#include "store/login_state/login_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The login form's own state: its busy flag while a sign-in runs, and what a
// submission does with the start page's LoginState.
class LoginFormState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginState* loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    // Both fields hold text.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
public:
    using QObject::QObject;

    LoginState* loginState() const { return m_loginState; }
    void setLoginState(LoginState* state);
    LoadingState* loadingState() { return &m_loadingState; }
    bool canSubmit() const;

    // Signs in with the store's user name and password; on success opens the
    // PIN step and clears the fields, else shows the error as a toast.
    Q_INVOKABLE void submit() { submitForm(); }
    QCoro::Task<> submitForm();

signals:
    void loginStateChanged();
    void canSubmitChanged();
    // The fields are to be emptied.
    void succeeded();

private:
    QPointer<LoginState> m_loginState;
    LoadingState m_loadingState;
};
