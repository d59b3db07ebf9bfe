/*
 * Keeps two on/off flags, Bolt and Wolt, in step with the current branch held by AuthState.
 * initState copies the flags from the branch, then subscribes to hub events for the platforms that
 * are on. A hub event or a successful server call goes through _setBoltStatus or _setWoltStatus,
 * which change the flag and then write the same value into the branch. The flag changes pass
 * through setFlag, which signals real changes alone. Code that resumes after a server call or a
 * hub message first checks through a QPointer that the state still exists.
 */
#include "store/service_status/service_status_state.h"

#include "http/repositories/cash_desk_repository.h"
#include "models/core/json_text.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/socket/socket_state.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcServiceStatus, "ServiceStatusState")

AuthState* registeredAuth() {
    // Gives null while no AuthState is registered, so the flags can be read before one exists.
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<AuthState>() ? &locator.get<AuthState>() : nullptr;
}

// There are two levels of absence: a null pointer means no AuthState, an empty optional means no
// branch. Callers test both. The pointer leads into AuthState's own data, so take what you need
// from it before a co_await.
const std::optional<BranchModel>* currentBranch() {
    auto* auth = registeredAuth();
    return auth ? &auth->currentBranch() : nullptr;
}

// The subscription stays even when the hub cannot be reached now.
QCoro::Task<> logFailure(QCoro::Task<> subscribing) {
    // Callers drop the returned task, so a std::exception has to end here; nobody else would see
    // it.
    try {
        co_await std::move(subscribing);
    } catch (const std::exception& e) {
        qCWarning(lcServiceStatus) << "The hub did not start for a platform subscription:" << e.what();
    }
}

// The "status" of the first argument's JSON text, when it is a bool.
std::optional<bool> statusOf(const nlohmann::ordered_json& arguments) {
    // The payload is JSON text inside a JSON array: ["{\"status\":true}"] gives true, while
    // [{"status":true}] gives nothing because its first element is an object, not a string.
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string())
        return std::nullopt;
    std::optional<Json> payload;
    try {
        payload = json_text::tryParse(arguments[0].get<std::string>());
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
    // The object and key checks come before the lookup. A status of 1 or "true" is not a boolean
    // and gives nothing.
    if (!payload || !payload->is_object() || !payload->contains("status") ||
        !(*payload)["status"].is_boolean())
        return std::nullopt;
    return (*payload)["status"].get<bool>();
}

} // namespace

void ServiceStatusState::getBoltStatus() {
    const auto* branch = currentBranch();
    setFlag(false, branch && *branch && (*branch)->boltOrderStatus);
}

void ServiceStatusState::getWoltStatus() {
    const auto* branch = currentBranch();
    setFlag(true, branch && *branch && (*branch)->woltOrderStatus);
}

void ServiceStatusState::initState() {
    // The flags must be read first, since connectOnSockets decides from them which platforms to
    // subscribe.
    getBoltStatus();
    getWoltStatus();
    connectOnSockets();
}

void ServiceStatusState::connectOnSockets() {
    if (m_boltActive)
        onBoltStatusSocket();
    if (m_woltActive)
        onWoltStatusSocket();
}

void ServiceStatusState::onBoltStatusSocket() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<SocketState>())
        return;
    // The hub keeps the handler and may call it after this state is gone; the QPointer then reads
    // null and the message is dropped.
    QPointer self(this);
    logFailure(locator.get<SocketState>().safetyCallOnMethod(SocketEvents::BOLT_STATUS_UPDATED,
                                                             [self](const nlohmann::ordered_json& arguments) {
                                                                 if (self)
                                                                     self->onEventBolt(arguments);
                                                             }));
}

void ServiceStatusState::onWoltStatusSocket() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<SocketState>())
        return;
    QPointer self(this);
    logFailure(locator.get<SocketState>().safetyCallOnMethod(SocketEvents::WOLT_STATUS_UPDATED,
                                                             [self](const nlohmann::ordered_json& arguments) {
                                                                 if (self)
                                                                     self->onEventWolt(arguments);
                                                             }));
}

void ServiceStatusState::onEventBolt(const nlohmann::ordered_json& arguments) {
    // An unreadable message leaves both the flag and the branch as they were.
    if (const auto status = statusOf(arguments))
        _setBoltStatus(*status);
}

void ServiceStatusState::onEventWolt(const nlohmann::ordered_json& arguments) {
    if (const auto status = statusOf(arguments))
        _setWoltStatus(*status);
}

void ServiceStatusState::setFlag(bool isWolt, bool status) {
    // Both properties share one signal, so an unchanged value returns early to spare bindings a
    // needless refresh.
    bool& flag = isWolt ? m_woltActive : m_boltActive;
    if (flag == status)
        return;
    flag = status;
    emit statusChanged();
}

void ServiceStatusState::_setBoltStatus(bool status) {
    // The flag is set even without a branch. As it changes before the branch does, a later
    // getBoltStatus finds equal values and stays silent.
    setFlag(false, status);
    if (auto* auth = registeredAuth(); auth && auth->currentBranch())
        auth->setCurrentBranch(copyWith(*auth->currentBranch(), set(&BranchModel::boltOrderStatus, status)));
}

void ServiceStatusState::_setWoltStatus(bool status) {
    setFlag(true, status);
    if (auto* auth = registeredAuth(); auth && auth->currentBranch())
        auth->setCurrentBranch(copyWith(*auth->currentBranch(), set(&BranchModel::woltOrderStatus, status)));
}

QCoro::Task<> ServiceStatusState::update(bool isWolt, bool status) {
    const auto* branch = currentBranch();
    // In a coroutine this exception is kept in the task and reaches the caller at its co_await.
    if (!branch || !*branch)
        throw std::runtime_error("no current branch to switch a platform for");
    // The id is copied now because the branch may be replaced while the server call is pending.
    const std::int64_t branchId = (*branch)->id;
    QPointer self(this);
    m_loading.startLoading();
    try {
        if (isWolt)
            co_await CashDeskRepository::updateWoltStatus(branchId, status);
        else
            co_await CashDeskRepository::updateBoltStatus(branchId, status);
    } catch (...) {
        // m_loading is a member, so it may be touched only while the state still exists.
        if (self)
            m_loading.stopLoading();
        throw;
    }
    if (!self)
        co_return;
    // Reached only when the server call did not throw. Switching Bolt on sets m_boltActive, emits
    // statusChanged, then stores a branch copy with boltOrderStatus true.
    if (isWolt)
        _setWoltStatus(status);
    else
        _setBoltStatus(status);
    m_loading.stopLoading();
}

QCoro::Task<> ServiceStatusState::updateBoltStatus(bool status) {
    co_await update(false, status);
}

QCoro::Task<> ServiceStatusState::updateWoltStatus(bool status) {
    co_await update(true, status);
}

void ServiceStatusState::toggle(bool isWolt) {
    // One loading state serves both platforms: while a Bolt switch is pending, a toggle for Wolt
    // is ignored too.
    if (m_loading.isLoading())
        return;
    runToggle(isWolt);
}

QCoro::Task<> ServiceStatusState::runToggle(bool isWolt) {
    QPointer self(this);
    try {
        // The target is worked out before the call starts, so a hub event arriving meanwhile does
        // not change what was asked for.
        co_await update(isWolt, !(isWolt ? m_woltActive : m_boltActive));
    } catch (const std::exception& e) {
        qCWarning(lcServiceStatus) << "The platform switch failed:" << e.what();
        ErrorReporter::instance().captureCurrentException(false);
        co_return;
    }
    if (self)
        emit switched(isWolt);
}

QString ServiceStatusState::toString() const {
    return QStringLiteral("isBoltActive: %1,\nisWoltActive: %2")
        .arg(m_boltActive ? QStringLiteral("true") : QStringLiteral("false"),
             m_woltActive ? QStringLiteral("true") : QStringLiteral("false"));
}
