/*
 * Loads the account behind the PIN page and, when it may switch users, its branch's employees with
 * the acting one selected. Loading starts from the second constructor or from componentComplete,
 * whichever comes first. The typed PIN lives in the LoginState: onKey passes keys to it and
 * selectEmployee clears it. A failed request is logged and the page stays, while account data that
 * cannot be used ends in pageLogout.
 */
#include "store/pin_widget_state/pin_widget_state.h"

#include "constants/ui_enums.h"
#include "hooks/toast_view.h"
#include "http/api_exception.h"
#include "http/repositories/auth_repository.h"
#include "http/repositories/employee_repository.h"
#include "providers/service_locator.h"
#include "store/auth/auth_log.h"
#include "store/auth/auth_state.h"
#include "store/login_state/login_state.h"
#include "utils/storage_utils.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <stdexcept>

namespace {
void showNoBranchToast() {
    ToastView::instance().show(QCoreApplication::translate("", "errors.thereIsNoAny"),
                               ToastMessageType::ERROR);
}
} // namespace

PinWidgetState::PinWidgetState(QObject* parent) : QObject(parent), m_onNoBranch(showNoBranchToast) {}

PinWidgetState::PinWidgetState(std::function<void()> logoutAction, LoginState* loginState, QObject* parent)
    : QObject(parent), m_loginState(loginState), m_logoutAction(std::move(logoutAction)),
      m_onNoBranch(showNoBranchToast) {
    startLoading();
}

void PinWidgetState::setLoginState(LoginState* state) {
    if (m_loginState == state)
        return;
    m_loginState = state;
    emit loginStateChanged();
}

void PinWidgetState::componentComplete() {
    startLoading();
}

void PinWidgetState::startLoading() {
    // Set before getUserModel runs, the flag keeps the loading to one run per object.
    if (m_started)
        return;
    m_started = true;
    getUserModel();
}

QVariant PinWidgetState::selectedEmployeeId() const {
    return m_selectedEmployee && m_selectedEmployee->id ? QVariant::fromValue(*m_selectedEmployee->id)
                                                        : QVariant();
}

QString PinWidgetState::selectedEmployeeShortName() const {
    return m_selectedEmployee ? shortName(m_selectedEmployee->firstName, m_selectedEmployee->lastName)
                              : QString();
}

QVariantList PinWidgetState::branchUsersForQml() const {
    QVariantList out;
    // An employee without an id is listed with 0, but selectEmployeeById skips such an entry, so
    // choosing it does not select that employee.
    for (const auto& employee : m_branchUsers)
        out << QVariantMap{{QStringLiteral("id"), QVariant::fromValue(employee.id.value_or(0))},
                           {QStringLiteral("fullName"), QString::fromStdString(employee.fullName())}};
    return out;
}

QCoro::Task<> PinWidgetState::getUserModel() {
    // The object can be deleted while a request is awaited, so self is tested after a wait before
    // members are used.
    QPointer<PinWidgetState> self(this);
    m_loadingState.startLoading();
    bool failed = false;
    try {
        const UserModel account = co_await AuthRepository::getUser();
        if (!self)
            co_return;
        const auto storedId = StorageUtils::getUserId();
        if (!account.permissions)
            throw std::runtime_error("the account has no permission list");
        if (userHasPermission(account, PermissionType::MANAGE_SWITCH_USER)) {
            if (!account.businessEntity)
                throw std::runtime_error("the account has no business entity");
            auto employees = co_await EmployeeRepository::getEmployees(
                PermissionType::VIEW_POS_SESSIONS, account.businessEntity->branchId, true, true);
            if (!self)
                co_return;
            m_branchUsers = employees;
            emit branchUsersChanged();
            // The stored id goes before the account's own: with 12 stored and account 5, employee
            // 12 is wanted; with nothing stored, employee 5.
            const auto wanted = storedId ? std::optional<std::int64_t>(*storedId) : account.id;
            std::optional<EmployeeModel> match;
            int matches = 0;
            for (const auto& employee : employees)
                if (employee.id == wanted) {
                    match = employee;
                    ++matches;
                }
            // Exactly one match is required. None or two throw before AuthState is touched, and
            // the handler below turns that into a sign-out.
            if (matches != 1)
                throw std::runtime_error(matches == 0 ? "no employee matches the acting user"
                                                      : "several employees match the acting user");
            m_selectedEmployee = match;
            emit selectedEmployeeChanged();
        }
        // Reached directly by an account that may not switch users. Main and current user both
        // become the account, whichever employee was selected above.
        auto& auth = ServiceLocator::instance().get<AuthState>();
        auth.setMainUser(account);
        auth.setCurrentUser(account);
    } catch (const ApiException& e) {
        // This handler leaves failed unset, so a request that did not succeed does not sign the
        // user out.
        qCWarning(lcAuth).noquote() << "PIN page: the account or its employees could not be loaded:"
                                    << e.what();
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << "PIN page: signing out:" << e.what();
        failed = true;
    }
    // An exception can also arrive after the object is gone, hence one more test.
    if (!self)
        co_return;
    m_loadingState.stopLoading();
    if (failed)
        pageLogout();
}

void PinWidgetState::selectEmployee(std::optional<EmployeeModel> employee) {
    // Digits and an error mark entered for the previous employee must not carry over to the next.
    if (m_loginState) {
        m_loginState->setPinText(QString());
        m_loginState->setHasError(false);
    }
    m_selectedEmployee = std::move(employee);
    emit selectedEmployeeChanged();
}

void PinWidgetState::selectEmployeeById(const QVariant& id) {
    // An unknown id leaves the selection as it is. The isValid test matters because an invalid
    // QVariant converts to 0 and could match an employee with id 0.
    for (const auto& employee : m_branchUsers)
        if (employee.id && id.isValid() && *employee.id == id.toLongLong()) {
            selectEmployee(employee);
            return;
        }
}

void PinWidgetState::onKey(int key) {
    if (!m_loginState)
        return;
    // Key 10 removes a digit and 7 is passed on as the text 7; a key such as 11 or -1 does
    // nothing.
    if (key == backspaceKey)
        m_loginState->removePin();
    else if (key >= 0 && key <= 9)
        m_loginState->setPin(QString::number(key), m_onNoBranch, this);
}

void PinWidgetState::logout() {
    pageLogout();
}

void PinWidgetState::pageLogout() {
    // A given action replaces the whole log-out: neither AuthState nor the LoginState is changed
    // here then.
    if (m_logoutAction) {
        m_logoutAction();
        return;
    }
    AuthState::logout(true);
    if (m_loginState) {
        m_loginState->setHasError(false);
        m_loginState->setToken(std::nullopt);
        m_loginState->setPinText(QString());
        m_loginState->setOpenPin(false);
    }
}
