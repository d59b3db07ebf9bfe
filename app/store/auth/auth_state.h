#pragma once

#include "models/branch/branch_model.h"
#include "models/user/user_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ApiClient;

// The signed-in session: the account that signed in on this device (main
// user), the employee acting now (current user) and the branch of that
// employee's business entity, completed with its tables, zones, payment
// methods, printer configuration and loyalty program. One instance per
// session: a sign-out replaces it with a fresh, empty one.
class AuthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool hasCurrentUser READ hasCurrentUser NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserFullName READ currentUserFullName NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserShortName READ currentUserShortName NOTIFY currentUserChanged)
    Q_PROPERTY(bool hasSwitchPermission READ hasSwitchPermission NOTIFY currentUserChanged)
    Q_PROPERTY(bool hasCurrentBranch READ hasCurrentBranch NOTIFY currentBranchChanged)
    Q_PROPERTY(QString currentBranchName READ currentBranchName NOTIFY currentBranchChanged)
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
public:
    using QObject::QObject;

    const std::optional<UserModel>& mainUser() const { return m_mainUser; }
    const std::optional<UserModel>& currentUser() const { return m_currentUser; }
    const std::optional<BranchModel>& currentBranch() const { return m_currentBranch; }
    // The current branch's zones; an empty list without a branch.
    ImmList<DeliveryZoneModel> deliveryZones() const;
    bool canPrint() const { return true; }

    void setMainUser(std::optional<UserModel> user);
    void setCurrentUser(std::optional<UserModel> user);
    void setCurrentBranch(std::optional<BranchModel> branch);

    bool hasCurrentUser() const { return m_currentUser.has_value(); }
    QString currentUserFullName() const;
    QString currentUserShortName() const;
    bool hasSwitchPermission() const;
    bool hasCurrentBranch() const { return m_currentBranch.has_value(); }
    QString currentBranchName() const;
    // Whether the current user holds the permission (its enumeration name, e.g. "VIEW_POS_SESSIONS").
    Q_INVOKABLE bool currentUserHasPermission(const QString& permissionName) const;

    // Completes the current branch; with ifForceUpdateUser, reloads the
    // current user first. An HTTP failure ends it quietly with what was
    // stored so far; any other failure reaches the caller.
    QCoro::Task<> getCurrentUserBranch(bool ifForceUpdateUser = false);

    // Signs out: back to the start page (unless called from the PIN page),
    // the stored user id and tokens removed, the per-user stores made anew
    // and the settings section reset. Safe in any state.
    static QCoro::Task<> logout(bool fromPinPage = false);
    Q_INVOKABLE void signOut() { logout(); }

    // canPrint, mainUser, currentUser, currentBranch and deliveryZones.
    QString toString() const;

signals:
    void mainUserChanged();
    void currentUserChanged();
    void currentBranchChanged();

private:
    std::optional<UserModel> m_mainUser;
    std::optional<UserModel> m_currentUser;
    std::optional<BranchModel> m_currentBranch;
};

// Does the user hold the permission? False without a user or a permission list.
bool userHasPermission(const std::optional<UserModel>& user, PermissionType permission);

// "First L.": the first name, a blank, the first character of the last name
// and a full stop; no initial for a missing or empty last name.
QString shortName(const std::optional<std::string>& firstName, const std::optional<std::string>& lastName);

// A refused token renewal of this client signs the session out. Connecting
// again replaces the earlier connection.
void signOutOnRefusedRenewal(ApiClient& client);
