/*
 * Keeps the signed-in users and the current branch, completes that branch from the server and
 * carries out the sign-out. getCurrentUserBranch publishes each stage through the setters as it
 * arrives, so views can show a partly filled branch. logout clears the stored session, moves to
 * the start page and re-registers the stores, which is why code resuming after a wait cannot
 * assume its store still exists. signOutOnRefusedRenewal starts the same sign-out from the API
 * client's signal.
 */
#include "store/auth/auth_state.h"

#include "http/api_client.h"
#include "http/api_exception.h"
#include "http/repositories/auth_repository.h"
#include "http/repositories/user_branch_repository.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "router/router.h"
#include "router/screen_service.h"
#include "store/auth/auth_log.h"
#include "store/settings/settings_state.h"
#include "utils/storage_utils.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcAuth, "quorvel.auth")

namespace {
// Who an error report came from: the user and the branch they work in.
nlohmann::json errorReportUser(const std::optional<UserModel>& user,
                               const std::optional<BranchModel>& branch) {
    // Becomes a JSON null, the same value logout hands to the reporter for "no user".
    if (!user)
        return nullptr;
    // Missing values in this block are JSON null, while a missing id or email below becomes an
    // empty string.
    nlohmann::json data = {
        {"branchId", branch ? nlohmann::json(branch->id) : nlohmann::json()},
        {"branchName", branch ? nlohmann::json(branch->name) : nlohmann::json()},
        {"accountId", user->accountId ? nlohmann::json(*user->accountId) : nlohmann::json()}};
    return {{"id", user->id ? std::to_string(*user->id) : std::string()},
            {"email", user->email.value_or("")},
            {"name", user->fullName()},
            {"data", data}};
}

std::optional<BranchModel> branchOf(const std::optional<UserModel>& user) {
    if (!user || !user->businessEntity || !user->businessEntity->branch)
        return std::nullopt;
    return *user->businessEntity->branch;
}

template <class T> ImmList<T> emptyList() {
    return ImmList<T>(std::vector<T>{});
}

} // namespace

// Denies by default: no user or no permission list counts as not having the permission.
bool userHasPermission(const std::optional<UserModel>& user, PermissionType permission) {
    if (!user || !user->permissions)
        return false;
    for (const auto& p : *user->permissions)
        if (p.code == permission)
            return true;
    return false;
}

// "Anna" and "Berg" give "Anna B."; without a last name the space and the dot remain, "Anna .".
QString shortName(const std::optional<std::string>& firstName, const std::optional<std::string>& lastName) {
    QString out = QString::fromStdString(firstName.value_or(std::string())) + QLatin1Char(' ');
    const QString last = QString::fromStdString(lastName.value_or(std::string()));
    if (!last.isEmpty()) {
        // The first user-perceived character, so that a letter with a combining mark stays whole.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, last);
        // toNextBoundary() returns -1 when it finds no boundary; one code unit is taken then.
        const qsizetype end = graphemes.toNextBoundary();
        out += last.left(end > 0 ? end : 1);
    }
    return out + QLatin1Char('.');
}

ImmList<DeliveryZoneModel> AuthState::deliveryZones() const {
    return m_currentBranch ? m_currentBranch->deliveryZones : emptyList<DeliveryZoneModel>();
}

// This setter and the two below signal on every call, even when the value is equal to the old one.
void AuthState::setMainUser(std::optional<UserModel> user) {
    m_mainUser = std::move(user);
    emit mainUserChanged();
}

void AuthState::setCurrentUser(std::optional<UserModel> user) {
    m_currentUser = std::move(user);
    emit currentUserChanged();
}

void AuthState::setCurrentBranch(std::optional<BranchModel> branch) {
    m_currentBranch = std::move(branch);
    emit currentBranchChanged();
}

QString AuthState::currentUserFullName() const {
    return m_currentUser ? QString::fromStdString(m_currentUser->fullName()) : QString();
}

QString AuthState::currentUserShortName() const {
    return m_currentUser ? shortName(m_currentUser->firstName, m_currentUser->lastName) : QString();
}

bool AuthState::hasSwitchPermission() const {
    return userHasPermission(m_currentUser, PermissionType::MANAGE_SWITCH_USER);
}

QString AuthState::currentBranchName() const {
    return m_currentBranch ? QString::fromStdString(m_currentBranch->name) : QString();
}

// A name that is not a PermissionType gives false, just like a permission the user lacks.
bool AuthState::currentUserHasPermission(const QString& permissionName) const {
    const auto permission = enumFromName<PermissionType>(permissionName.toStdString());
    return permission && userHasPermission(m_currentUser, *permission);
}

QCoro::Task<> AuthState::getCurrentUserBranch(bool ifForceUpdateUser) {
    // A sign-out may drop this store while a request runs: every step after a
    // wait first checks that the store is still there.
    QPointer<AuthState> self(this);
    try {
        // The branch inside the current user is tried first, so that the user is requested only
        // when that gives none or a reload is forced.
        if (!m_currentBranch)
            setCurrentBranch(branchOf(m_currentUser));

        if (ifForceUpdateUser || !m_currentBranch) {
            UserModel user = co_await AuthRepository::getUser();
            if (!self)
                co_return;
            // The user is stored before the branch, since branchOf reads the branch out of it.
            setCurrentUser(user);
            auto branch = branchOf(m_currentUser);
            if (branch) {
                // The lists shown so far stay until the new ones arrive.
                const auto& held = m_currentBranch;
                // Must be built before setCurrentBranch below, because `held` refers to the branch
                // that call replaces. The fresh branch gives everything but the three lists.
                branch = copyWith(*branch,
                                  set(&BranchModel::tables, held ? held->tables : emptyList<TableModel>()),
                                  set(&BranchModel::deliveryZones,
                                      held ? held->deliveryZones : emptyList<DeliveryZoneModel>()),
                                  set(&BranchModel::paymentMethods,
                                      held ? held->paymentMethods : emptyList<PaymentMethodsModel>()));
            }
            setCurrentBranch(std::move(branch));
            ErrorReporter::instance().setUser(errorReportUser(m_currentUser, m_currentBranch));
        }

        // A user without a branch has nothing to load; this is a normal end, not an error.
        if (!m_currentBranch)
            co_return;

        // Copied before the waits, since m_currentBranch may change or be reset during them; all
        // three lists are thus requested for the same branch.
        const std::int64_t branchId = m_currentBranch->id;
        auto tables = co_await UserBranchRepository::getTables(branchId);
        if (!self)
            co_return;
        auto zones = co_await UserBranchRepository::getDeliveryZones(branchId);
        if (!self)
            co_return;
        auto methods = co_await UserBranchRepository::getPaymentMethods(branchId);
        if (!self || !m_currentBranch)
            co_return;
        // The three lists go in with one change, so a failed request among them leaves the old
        // lists together and views never see a mix.
        setCurrentBranch(copyWith(*m_currentBranch, set(&BranchModel::tables, tables),
                                  set(&BranchModel::deliveryZones, zones),
                                  set(&BranchModel::paymentMethods, methods)));

        if (m_currentUser && m_currentBranch) {
            // Stored before the loyalty program is requested, so a failure there does not lose the
            // configuration.
            auto configuration = co_await AuthRepository::getCheckConfiguration(m_currentBranch->id);
            if (!self || !m_currentBranch)
                co_return;
            setCurrentBranch(copyWith(*m_currentBranch, set(&BranchModel::printerConfiguration,
                                                            std::optional(std::move(configuration)))));
            // Checked after the wait, as the user may have changed meanwhile. This is not an
            // ApiException, so it passes the handler below and reaches whoever awaits the task.
            if (!m_currentUser || !m_currentUser->accountId)
                throw std::runtime_error("the current user has no account id");
            auto loyalty = co_await AuthRepository::getLoyaltyProgram(*m_currentUser->accountId);
            if (!self || !m_currentBranch)
                co_return;
            setCurrentBranch(copyWith(*m_currentBranch,
                                      set(&BranchModel::loyaltyProgram, std::optional(std::move(loyalty)))));
        }
    } catch (const ApiException& e) {
        // API failures end here and the awaiting caller is not told; what was set before stays. No
        // member is used, as the store may be gone by now.
        qCWarning(lcAuth).noquote() << "branch not completed:" << e.message();
    }
}

QCoro::Task<> AuthState::logout(bool fromPinPage) {
    // The removal starts first: it forgets the in-memory tokens at once, so the
    // start page, built as soon as the stack is replaced, cannot read a token
    // that is on its way out and open the PIN step with it.
    auto clearing = StorageUtils::clear();
    // From the PIN page the navigation is left to the caller.
    if (!fromPinPage)
        ScreenService::pushAndPopAll(InitialRoute(false, false));
    // The stores are replaced only once the removal has finished, so new ones do not start while
    // old session data is still being removed.
    co_await clearing;
    // Reports made after the sign-out come from nobody in particular.
    ErrorReporter::instance().setUser(nullptr);
    // May drop the store this was called through, so nothing after this line uses a member.
    reRegisterStores();
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<SettingsState>())
        locator.get<SettingsState>().dispose();
}

QString AuthState::toString() const {
    auto text = [](const auto& value) {
        return value ? QString::fromStdString(::toText(*value)) : QStringLiteral("null");
    };
    QStringList zones;
    for (const auto& zone : deliveryZones())
        zones << QString::fromStdString(::toText(zone));
    // "canPrint: true" is fixed text. The arguments go in with one arg() call, so a "%2" inside a
    // user's name is not taken for a placeholder.
    return QStringLiteral("canPrint: true,\nmainUser: %1,\ncurrentUser: %2,\ncurrentBranch: %3,\n"
                          "deliveryZones: [%4]")
        .arg(text(m_mainUser), text(m_currentUser), text(m_currentBranch), zones.join(QStringLiteral(", ")));
}

void signOutOnRefusedRenewal(ApiClient& client) {
    // Kept across calls so that a new call replaces the earlier connection; with two connections,
    // one signal would run logout twice.
    static QMetaObject::Connection connection;
    QObject::disconnect(connection);
    // The returned task is dropped, but the sign-out still runs on: a QCoro task starts when
    // called, not when awaited.
    connection = QObject::connect(&client, &ApiClient::signOutRequested, [] { AuthState::logout(); });
}
