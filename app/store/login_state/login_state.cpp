/*
 * Runs a sign-in in two steps: a username and password bring a pair of tokens that is stored, then
 * a PIN typed key by key settles who is working and opens the dashboard. setPin() collects the
 * digits and, at full length, starts sendPin(), which wraps checkPin() and ends the loading state.
 * The object may be destroyed while a request runs, so after a wait its fields are written only if
 * a QPointer to it still holds. The session itself goes to storage and to the shared AuthState,
 * which do not depend on this object.
 */
#include "store/login_state/login_state.h"

#include "http/api_exception.h"
#include "http/repositories/auth_repository.h"
#include "models/core/json_read_error.h"
#include "providers/service_locator.h"
#include "router/screen_service.h"
#include "store/auth/auth_log.h"
#include "store/auth/auth_state.h"
#include "store/pin_widget_state/pin_widget_state.h"
#include "utils/storage_utils.h"

#include <QCoreApplication>

namespace {

QString translated(const QString& key) {
    // Qt gives the key itself back when it has no translation, so an unknown error shows as its
    // key.
    return QCoreApplication::translate("", key.toUtf8().constData());
}

// The sign-in error shown for a server answer: "errors." and the body's
// "message" when the body is a JSON object (the text null without one).
QString signInError(const ApiException& e) {
    if (!e.response() || !e.body().is_object())
        return QStringLiteral("Unexpected error");
    const Json& body = e.body();
    const auto it = body.find("message");
    QString message = QStringLiteral("null");
    // A message that is not a string is looked up by its JSON text: 42 gives the key "errors.42",
    // while the string "locked" gives "errors.locked".
    if (it != body.end() && !it->is_null())
        message = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                  : QString::fromStdString(it->dump());
    return translated(QStringLiteral("errors.") + message);
}

// Throws when the field is absent, not a string or empty, which login() turns into its general
// error. The exception names only the key, never the value.
QString tokenText(const Json& answer, const char* key) {
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw std::runtime_error(std::string("the sign-in answer has no text ") + key);
    return QString::fromStdString(it->get<std::string>());
}

// The strings are taken by value, so the coroutine keeps its own copies while it waits.
QCoro::Task<> storeTokens(QString accessToken, QString refreshToken) {
    // Both writes start before either is awaited.
    auto access = StorageUtils::setMainAccessToken(accessToken);
    auto refresh = StorageUtils::setMainRefreshToken(refreshToken);
    co_await access;
    co_await refresh;
}

bool isNoPermission(const ApiException& e) {
    // Status 403 has two meanings in checkPin(): with exactly this text the employee lacks the
    // right, with any other body the PIN was refused.
    return e.statusCode() == 403 && e.body().is_string() && e.body().get<std::string>() == "no_permission";
}

} // namespace

LoginState::LoginState(QObject* parent) : QObject(parent) {}

AuthState& LoginState::_authState() {
    return ServiceLocator::instance().get<AuthState>();
}

void LoginState::setError(const QString& value) {
    if (m_error == value)
        return;
    m_error = value;
    emit errorChanged();
}

void LoginState::setToken(const std::optional<QString>& value) {
    // Only the presence of a token is kept, so replacing one token with another signals nothing.
    if (m_hasToken == value.has_value())
        return;
    m_hasToken = value.has_value();
    emit tokenChanged();
}

void LoginState::setOpenPin(bool value) {
    if (m_openPin == value)
        return;
    m_openPin = value;
    emit openPinChanged();
}

void LoginState::setObscureText(bool value) {
    if (m_obscureText == value)
        return;
    m_obscureText = value;
    emit obscureTextChanged();
}

void LoginState::setUsername(const QString& value) {
    if (m_username == value)
        return;
    m_username = value;
    emit usernameChanged();
}

void LoginState::setPassword(const QString& value) {
    if (m_password == value)
        return;
    m_password = value;
    emit passwordChanged();
}

void LoginState::setPinText(const QString& value) {
    if (m_pin == value)
        return;
    m_pin = value;
    emit pinChanged();
}

void LoginState::setHasError(bool value) {
    if (m_hasError == value)
        return;
    m_hasError = value;
    emit hasErrorChanged();
}

QCoro::Task<> LoginState::readStoredToken() {
    QPointer<LoginState> self(this);
    const auto token = co_await StorageUtils::getMainAccessToken();
    // An empty stored text counts as no token.
    if (self)
        setToken(token && !token->isEmpty() ? token : std::nullopt);
}

QCoro::Task<> LoginState::login(QString username, QString password) {
    QPointer<LoginState> self(this);
    LoginModel body;
    body.username = username.toStdString();
    body.password = password.toStdString();
    try {
        const Json answer = co_await AuthRepository::logIn(std::move(body));
        // An answer without both tokens is a failed sign-in, not a success
        // that leads to a PIN step without a session.
        const QString accessToken = tokenText(answer, "accessToken");
        const QString refreshToken = tokenText(answer, "refreshToken");
        if (self)
            setError(QString());
        // The tokens are stored even if this object is gone by now.
        co_await storeTokens(accessToken, refreshToken);
    } catch (const ApiException& e) {
        if (self)
            setError(signInError(e));
    } catch (const std::exception& e) {
        // Never the exception's text: a reader error may quote the answer, which carries tokens.
        qCWarning(lcAuth) << "sign-in: the answer could not be read";
        if (self)
            setError(QStringLiteral("Unexpected error"));
    }
}

void LoginState::setPin(const QString& digit, std::function<void()> onNoBranch,
                        PinWidgetState* pinWidgetState) {
    // One PIN check at a time: keys pressed while it runs would send a second one.
    if (m_loadingState.isLoading())
        return;
    // A refused PIN is still at full length, so the key is not appended here; the branch below
    // then replaces the whole PIN, and after a refusal the key 7 leaves just "7".
    if (m_pin.size() < pinDigits)
        setPinText(m_pin + digit);
    if (m_hasError) {
        // After a refused PIN the next key starts a new one.
        setPinText(digit);
        setHasError(false);
    }
    if (m_pin.size() == pinDigits) {
        // Set before the check starts, so that the test at the top turns further keys away;
        // sendPin() clears it again.
        m_loadingState.startLoading();
        // The lambda captures nothing and takes all it needs as parameters, because a coroutine
        // copies its parameters into its own frame, while captures would die with the lambda when
        // setPin() returns.
        auto check = [](QPointer<LoginState> self, std::function<void()> onNoBranch,
                        QPointer<PinWidgetState> pinState) -> QCoro::Task<> {
            try {
                if (self)
                    co_await self->sendPin(std::move(onNoBranch), pinState);
            } catch (const JsonReadError&) {
                // The error's text is left out, since it may quote an answer and the one from
                // switchUser() carries tokens.
                qCCritical(lcAuth) << "PIN check: an answer could not be read";
            } catch (const std::exception& e) {
                qCCritical(lcAuth).noquote() << "PIN check failed:" << e.what();
            }
        };
        check(this, std::move(onNoBranch), pinWidgetState);
    }
}

void LoginState::removePin() {
    if (m_pin.isEmpty())
        return;
    setPinText(m_pin.left(m_pin.size() - 1));
    // Deleting a digit also ends the refused state, so the next key is added to the digits left
    // instead of starting a new PIN.
    setHasError(false);
}

QCoro::Task<> LoginState::sendPin(std::function<void()> onNoBranch, QPointer<PinWidgetState> pinWidgetState) {
    QPointer<LoginState> self(this);
    std::exception_ptr failure;
    try {
        co_await checkPin(std::move(onNoBranch), pinWidgetState);
    } catch (...) {
        // The failure is kept until loading has stopped and is then thrown again for setPin() to
        // log. Without this, a failed check would leave the state loading and setPin() would
        // ignore every later key.
        failure = std::current_exception();
    }
    if (self)
        m_loadingState.stopLoading();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> LoginState::checkPin(std::function<void()> onNoBranch,
                                   QPointer<PinWidgetState> pinWidgetState) {
    QPointer<LoginState> self(this);
    // A copy, so the request does not depend on m_pin while it waits.
    const QString pin = m_pin;
    bool noPermission = false;
    try {
        const auto employee = pinWidgetState ? pinWidgetState->selectedEmployee() : std::nullopt;
        const auto& mainUser = _authState().mainUser();
        std::int64_t actingUserId = 0;
        // With main user 5, choosing employee 8 switches the session to 8 and stores new tokens.
        // Choosing 5, or nobody, only checks the PIN and keeps the tokens. When the main user is
        // not known, any chosen employee goes through the switch.
        if (employee && (!mainUser || employee->id != mainUser->id)) {
            const LoggedUserDto switched = co_await AuthRepository::switchUser(pin, employee->id.value_or(0));
            co_await storeTokens(QString::fromStdString(switched.accessToken),
                                 QString::fromStdString(switched.refreshToken));
            _authState().setCurrentUser(switched.user);
            actingUserId = switched.user.id.value_or(0);
        } else {
            actingUserId = co_await AuthRepository::sendPin(pin);
            auto& auth = _authState();
            auth.setCurrentUser(auth.mainUser());
        }
        StorageUtils::setUserId(actingUserId);
        if (self)
            setHasError(false);

        // Comes after the current user is set above, as the branch is asked for that user.
        co_await _authState().getCurrentUserBranch();
        // Without a branch there is nothing to open: the caller is told first, then the session
        // ends and the token flag, PIN step and digits are reset.
        if (!_authState().currentBranch()) {
            if (onNoBranch)
                onNoBranch();
            co_await AuthState::logout();
            if (self) {
                setToken(std::nullopt);
                setOpenPin(false);
                setPinText(QString());
            }
            co_return;
        }
        co_await ScreenService::pushAndPopAll(DashboardRoute());
    } catch (const ApiException& e) {
        if (isNoPermission(e)) {
            // Only noted here, because C++ does not allow co_await inside a catch handler; the
            // recovery follows after the block.
            noPermission = true;
        } else if (e.statusCode() == 403) {
            // A refused PIN keeps its digits, and the flag makes the next key start over. Failures
            // with other status codes are only logged.
            if (self)
                setHasError(true);
        } else {
            qCWarning(lcAuth).noquote() << "PIN check failed:" << e.what();
        }
    }
    if (!noPermission)
        co_return;
    // The employee may not work at a cash desk: back to the account itself.
    const UserModel account = co_await AuthRepository::getUser();
    // With nobody selected, the next check takes the sendPin() path for the account itself.
    if (pinWidgetState)
        pinWidgetState->selectEmployee(std::nullopt);
    auto& auth = _authState();
    auth.setMainUser(account);
    auth.setCurrentUser(account);
}

QString LoginState::toString() const {
    auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // The token and password show as a fixed mask and the PIN as one star per digit, so its length
    // can be seen. All values go in through a single arg() call, so a username that contains "%3"
    // is not taken for a placeholder.
    return QStringLiteral("error: %1,\ntoken: %2,\nopenPin: %3,\nobscureText: %4,\nusername: %5,\n"
                          "password: %6,\npin: %7,\nhasError: %8")
        .arg(m_error, m_hasToken ? QStringLiteral("***") : QStringLiteral("null"), flag(m_openPin),
             flag(m_obscureText), m_username, m_password.isEmpty() ? QString() : QStringLiteral("***"),
             QString(m_pin.size(), QLatin1Char('*')), flag(m_hasError));
}
