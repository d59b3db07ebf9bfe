#pragma once

#include "hooks/loading_state.h"
#include "store/login_state/login_state.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The start page's store: its LoginState, the reading of the stored token,
// which of login form and PIN step shows, and the message that the route
// hands over (shift closed wins over cash desk closed).
class InitialPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showCashboxCloseToast MEMBER m_showCashboxCloseToast NOTIFY flagsChanged)
    Q_PROPERTY(bool isShowSessionClosedToast MEMBER m_isShowSessionClosedToast NOTIFY flagsChanged)
    Q_PROPERTY(LoginState* loginState READ loginState CONSTANT)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    // "pin", "loading" or "login".
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
public:
    static inline std::chrono::milliseconds toastDelay{400};

    explicit InitialPageState(QObject* parent = nullptr);

    LoginState* loginState() { return &m_loginState; }
    LoadingState* loadingState() { return &m_loadingState; }
    QString content() const;

    // The translation key of the message for the route's flags; empty for none.
    static QString messageKey(bool showCashboxCloseToast, bool isShowSessionClosedToast);

    // Reads the token once the first frame is out, then shows the route's message (once).
    void start();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void flagsChanged();
    void contentChanged();

private:
    QCoro::Task<> run();

    bool m_showCashboxCloseToast = false;
    bool m_isShowSessionClosedToast = false;
    bool m_started = false;
    LoginState m_loginState;
    LoadingState m_loadingState;
};
