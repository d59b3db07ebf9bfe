#pragma once

#include "hooks/loading_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AuthState;
class PinWidgetState;

// The store of the start page, the login form and the PIN page: signs the
// account in, collects the four PIN digits, checks the PIN or switches to
// the chosen employee, keeps the tokens and the acting user's id, loads the
// branch and opens the dashboard.
//
// The password, the PIN and the token never leave it towards a screen: QML
// writes them and reads only whether they are there (and how many digits).
class LoginState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString error READ error WRITE setError NOTIFY errorChanged)
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY tokenChanged)
    Q_PROPERTY(bool openPin READ openPin WRITE setOpenPin NOTIFY openPinChanged)
    Q_PROPERTY(bool obscureText READ obscureText WRITE setObscureText NOTIFY obscureTextChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY passwordChanged)
    Q_PROPERTY(int pinLength READ pinLength NOTIFY pinChanged)
    Q_PROPERTY(bool hasError READ hasError WRITE setHasError NOTIFY hasErrorChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
public:
    static constexpr int pinDigits = 4;

    explicit LoginState(QObject* parent = nullptr);

    const QString& error() const { return m_error; }
    bool hasToken() const { return m_hasToken; }
    bool openPin() const { return m_openPin; }
    bool obscureText() const { return m_obscureText; }
    const QString& username() const { return m_username; }
    const QString& password() const { return m_password; }
    bool hasPassword() const { return !m_password.isEmpty(); }
    const QString& pin() const { return m_pin; }
    int pinLength() const { return static_cast<int>(m_pin.size()); }
    bool hasError() const { return m_hasError; }
    // Busy while the server checks a complete PIN.
    LoadingState* loadingState() { return &m_loadingState; }

    void setError(const QString& value);
    void setToken(const std::optional<QString>& value);
    void setOpenPin(bool value);
    void setObscureText(bool value);
    void setUsername(const QString& value);
    Q_INVOKABLE void setPassword(const QString& value);
    void setPinText(const QString& value);
    void setHasError(bool value);
    Q_INVOKABLE void toggleObscureText() { setObscureText(!m_obscureText); }

    // Signs the account in and stores both tokens, or sets `error`.
    QCoro::Task<> login(QString username, QString password);

    // Appends a digit; a fourth one starts the check (not awaited).
    void setPin(const QString& digit, std::function<void()> onNoBranch, PinWidgetState* pinWidgetState);
    void removePin();
    // Checks the PIN (or switches the employee), then opens the dashboard.
    QCoro::Task<> sendPin(std::function<void()> onNoBranch, QPointer<PinWidgetState> pinWidgetState);

    // The stored access token becomes `token` (none when nothing is stored).
    QCoro::Task<> readStoredToken();

    // The text form: never the password, the PIN or the token.
    Q_INVOKABLE QString toString() const;

signals:
    void errorChanged();
    void tokenChanged();
    void openPinChanged();
    void obscureTextChanged();
    void usernameChanged();
    void passwordChanged();
    void pinChanged();
    void hasErrorChanged();

private:
    static AuthState& _authState();
    QCoro::Task<> checkPin(std::function<void()> onNoBranch, QPointer<PinWidgetState> pinWidgetState);

    QString m_error;
    // Only whether a session token is stored: the token itself stays in the token store.
    bool m_hasToken = false;
    bool m_openPin = false;
    bool m_obscureText = true;
    QString m_username;
    QString m_password;
    QString m_pin;
    bool m_hasError = false;
    LoadingState m_loadingState;
};
