#pragma once

#include "hooks/loading_state.h"
#include "models/customer/employee_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class LoginState;

// The PIN page's store: the employees offered for switching and the one whose
// PIN is entered, the keypad's key handling and the page's log-out.
class PinWidgetState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(LoginState* loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    // [{ id, fullName }] in list order.
    Q_PROPERTY(QVariantList branchUsers READ branchUsersForQml NOTIFY branchUsersChanged)
    // The selected employee's id; undefined when none is selected.
    Q_PROPERTY(QVariant selectedEmployeeId READ selectedEmployeeId NOTIFY selectedEmployeeChanged)
    Q_PROPERTY(
        QString selectedEmployeeShortName READ selectedEmployeeShortName NOTIFY selectedEmployeeChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
public:
    static constexpr int backspaceKey = 10;

    // Made by a screen: the loading starts once the screen has set the LoginState.
    explicit PinWidgetState(QObject* parent = nullptr);
    // Starts loading at once; `logoutAction` replaces the page's own log-out.
    PinWidgetState(std::function<void()> logoutAction, LoginState* loginState, QObject* parent = nullptr);

    LoginState* loginState() const { return m_loginState; }
    void setLoginState(LoginState* state);
    const ImmList<EmployeeModel>& branchUsers() const { return m_branchUsers; }
    const std::optional<EmployeeModel>& selectedEmployee() const { return m_selectedEmployee; }
    QVariant selectedEmployeeId() const;
    QString selectedEmployeeShortName() const;
    // Busy while getUserModel runs.
    LoadingState* loadingState() { return &m_loadingState; }

    // Loads the account and, when it may switch users, the employees of its branch.
    QCoro::Task<> getUserModel();
    // A new PIN for the employee (none: the account's own PIN).
    void selectEmployee(std::optional<EmployeeModel> employee);
    Q_INVOKABLE void selectEmployeeById(const QVariant& id);

    // A key of the keypad: 0-9 a digit, 10 backspace.
    Q_INVOKABLE void onKey(int key);
    // The page's log-out: starts the sign-out without navigating and brings
    // the start page back to its login form.
    Q_INVOKABLE void logout();

    // Shown when an accepted PIN finds no branch (an error toast by default).
    void setNoBranchCallback(std::function<void()> callback) { m_onNoBranch = std::move(callback); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void loginStateChanged();
    void branchUsersChanged();
    void selectedEmployeeChanged();

private:
    QVariantList branchUsersForQml() const;
    void startLoading();
    void pageLogout();

    QPointer<LoginState> m_loginState;
    ImmList<EmployeeModel> m_branchUsers;
    std::optional<EmployeeModel> m_selectedEmployee;
    std::function<void()> m_logoutAction;
    std::function<void()> m_onNoBranch;
    LoadingState m_loadingState;
    bool m_started = false;
};
