/*
 * Decides what the start page shows while the stored token is read, then delivers the route's
 * message. The page begins busy; start, called once QML has set the properties, waits for the
 * first frame and launches run, which reads the token and ends the busy state. Changes in the
 * login or loading state raise contentChanged, so content is worked out afresh.
 */
#include "pages/initial_page/initial_page_state.h"

#include "constants/ui_enums.h"
#include "hooks/toast_view.h"
#include "providers/first_frame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

InitialPageState::InitialPageState(QObject* parent) : QObject(parent) {
    // Busy from the first frame, so the login form does not flash before the token is read.
    m_loadingState.startLoading();
    for (auto signal : {&LoginState::openPinChanged, &LoginState::tokenChanged})
        connect(&m_loginState, signal, this, &InitialPageState::contentChanged);
    connect(&m_loadingState, &LoadingState::isLoadingChanged, this, &InitialPageState::contentChanged);
}

QString InitialPageState::content() const {
    // An open PIN step outranks the busy state, so it stays on screen while something loads.
    if (m_loginState.openPin())
        return QStringLiteral("pin");
    if (m_loadingState.isLoading())
        return QStringLiteral("loading");
    return m_loginState.hasToken() ? QStringLiteral("pin") : QStringLiteral("login");
}

QString InitialPageState::messageKey(bool showCashboxCloseToast, bool isShowSessionClosedToast) {
    if (isShowSessionClosedToast)
        return QStringLiteral("cashdesk.shiftClosed");
    if (showCashboxCloseToast)
        return QStringLiteral("cashdesk.cashdeskClosed");
    return QString();
}

void InitialPageState::start() {
    if (m_started)
        return;
    // Set before the work is scheduled, so a second call cannot read the token or show the message
    // again.
    m_started = true;
    // Opening the keyring loads its libraries and reaches the session bus: the busy page shows
    // without waiting for it.
    FirstFrame::whenShown(this, [this] { run(); });
}

QCoro::Task<> InitialPageState::run() {
    // The page may be destroyed while the read is suspended; the guard is checked before members
    // are touched again.
    QPointer<InitialPageState> self(this);
    co_await m_loginState.readStoredToken();
    if (!self)
        co_return;
    m_loadingState.stopLoading();
    const QString key = messageKey(m_showCashboxCloseToast, m_isShowSessionClosedToast);
    if (key.isEmpty())
        co_return;
    // Passing this as context drops the pending toast if the page goes first.
    QTimer::singleShot(toastDelay, this, [key] {
        ToastView::instance().show(QCoreApplication::translate("", key.toUtf8().constData()),
                                   ToastMessageType::WELL_DONE);
    });
}
