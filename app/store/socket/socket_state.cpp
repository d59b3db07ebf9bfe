#include "store/socket/socket_state.h"

#include "providers/flavor_service.h"
#include "providers/service_locator.h"
#include "store/socket/custom_reconnect_policy.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcOnClose, "onclose")
Q_LOGGING_CATEGORY(lcSocketState, "SocketState")

// A connection that is no longer stored still runs until stopped; without
// this it would go on reconnecting and delivering events to nobody's benefit.
QCoro::Task<> stopAndDispose(QPointer<HubConnection> connection) {
    if (!connection)
        co_return;
    connection->setParent(nullptr);
    co_await connection->stop();
    if (connection)
        connection->deleteLater();
}

} // namespace

SocketState::SocketState(QObject* parent) : SocketState(SocketStateConfig{}, parent) {}

SocketState::SocketState(SocketStateConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)) {}

HubConnectionOptions SocketState::connectionOptions() const {
    HubConnectionOptions options{m_config.socketUrl, m_config.accessTokenSupplier,
                                 std::make_shared<CustomReconnectPolicy>(), m_config.timings};
    if (options.url.isEmpty())
        options.url =
            QUrl(QString::fromStdString(ServiceLocator::instance().get<FlavorService>().config().socketUrl));
    if (!options.accessTokenFactory)
        options.accessTokenFactory = []() -> QCoro::Task<QString> {
            co_return (co_await StorageUtils::getMainAccessToken()).value_or(QString());
        };
    return options;
}

SocketState::~SocketState() {
    stopAndDispose(m_connection);
}

QCoro::Task<> SocketState::connectToSocket(std::function<void()> onReconnect) {
    auto* connection = new HubConnection(connectionOptions(), this);
    stopAndDispose(m_connection);
    m_connection = connection;

    // Registered before the start, so that a connection whose first start
    // fails and that comes up later still reports its reconnections.
    connection->onClose([](const std::optional<QString>& error) {
        qCInfo(lcOnClose).noquote() << error.value_or(QStringLiteral("null"));
    });
    connection->onReconnecting([](const std::optional<QString>& error) {
        qCWarning(lcSocketState).noquote() << QStringLiteral("WARNING") + QStringLiteral("RECONNECTING: ") +
                                                  error.value_or(QStringLiteral("null"));
    });
    // The history page hears its event only while it is open; in between the
    // event is expected and dropped without a warning.
    connection->expectUnheard(
        QString::fromStdString(SocketEventExtension::event(SocketEvents::ORDER_HISTORY_UPDATED)));
    connection->onReconnected([onReconnect =
                                   std::move(onReconnect)](const std::optional<QString>& connectionId) {
        qCWarning(lcSocketState).noquote() << QStringLiteral("WARNING") + QStringLiteral("RECONNECTED: ") +
                                                  connectionId.value_or(QStringLiteral("null"));
        if (onReconnect)
            onReconnect();
    });
    co_await connection->start();
}

QCoro::Task<> SocketState::reconnectIfDisconnected() {
    if (!m_connection) {
        co_await connectToSocket();
        co_return;
    }
    if (m_connection->state() == HubConnection::State::Disconnected)
        co_await m_connection->start();
}

QCoro::Task<> SocketState::safetyCallOnMethod(const QString& eventName, HubHandler handler) {
    // The task runs eagerly up to its first wait, by which time the connection
    // is stored: subscribing now means no message after the handshake can
    // come before the handler, and a failed start still leaves it subscribed.
    auto ensureRunning = reconnectIfDisconnected();
    if (m_connection)
        m_connection->on(eventName, std::move(handler));
    co_await std::move(ensureRunning);
}

QCoro::Task<> SocketState::safetyCallOnMethod(const QString& eventName, HubHandler handler,
                                              HubSubscription& subscription) {
    auto ensureRunning = reconnectIfDisconnected();
    if (m_connection)
        subscription = m_connection->subscribe(eventName, std::move(handler));
    co_await std::move(ensureRunning);
}

QCoro::Task<> SocketState::safetyCallOnMethod(SocketEvents event, HubHandler handler) {
    co_await safetyCallOnMethod(QString::fromStdString(SocketEventExtension::event(event)),
                                std::move(handler));
}

QCoro::Task<> SocketState::disconnect() {
    if (!m_connection)
        co_return;
    QPointer<HubConnection> connection = m_connection;
    co_await connection->stop();
}
