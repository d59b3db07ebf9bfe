/*
 * Runs a sign-in against the shared LoginState and relays its field changes as canSubmitChanged.
 * The busy flag spans the awaited login, and the error text left in the store afterwards decides
 * between the PIN step and a toast.
 */
#include "pages/login_page/login_form_state.h"

#include "constants/ui_enums.h"
#include "hooks/toast_view.h"

#include <QCoreApplication>

void LoginFormState::setLoginState(LoginState* state) {
    if (m_loginState == state)
        return;
    // Cuts each connection from the old store to this form, so its edits no longer refresh the
    // button.
    if (m_loginState)
        disconnect(m_loginState, nullptr, this, nullptr);
    m_loginState = state;
    if (state) {
        connect(state, &LoginState::usernameChanged, this, &LoginFormState::canSubmitChanged);
        connect(state, &LoginState::passwordChanged, this, &LoginFormState::canSubmitChanged);
    }
    emit loginStateChanged();
    emit canSubmitChanged();
}

bool LoginFormState::canSubmit() const {
    return m_loginState && !m_loginState->username().isEmpty() && m_loginState->hasPassword();
}

QCoro::Task<> LoginFormState::submitForm() {
    // Either field empty stops here, as the disabled button does.
    if (!canSubmit() || m_loadingState.isLoading())
        co_return;
    // Form and store can each disappear during the await, so both are guarded and checked before
    // use.
    QPointer<LoginFormState> self(this);
    QPointer<LoginState> login = m_loginState;
    m_loadingState.startLoading();
    co_await login->login(login->username(), login->password());
    if (!self || !login)
        co_return;
    m_loadingState.stopLoading();
    if (login->error().isEmpty()) {
        login->setOpenPin(true);
        // The password is not kept once it has served; the fields empty with it.
        login->setPassword(QString());
        login->setUsername(QString());
        emit succeeded();
    } else {
        ToastView::instance().show(QCoreApplication::translate("", login->error().toUtf8().constData()),
                                   ToastMessageType::ERROR);
    }
}
