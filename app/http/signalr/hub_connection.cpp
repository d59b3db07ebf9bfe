/*
 * Runs a hub client over one WebSocket as a state machine. start() and the reconnect timer lead to
 * beginAttempt(), which gets a token, opens the socket and sends the handshake request; once that
 * is answered, incoming bytes are cut into records, parsed and dispatched to handlers. Failures
 * before the handshake go through attemptFailed(), later losses through connectionLost(), and
 * either may lead to scheduleReconnect(). m_attempt is raised when an attempt begins or ends, so
 * work resumed after a wait can tell that it is stale. Handlers and callbacks may stop or delete
 * the connection, which is why state and QPointer are checked after them.
 */
#include "http/signalr/hub_connection.h"

#include "http/signalr/hub_logging.h"

#include <QNetworkRequest>
#include <QWebSocket>
#include <qcoro/qcorosignal.h>

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The hub URL as a WebSocket URL: negotiation is skipped, so the http(s) form
// of the configuration maps straight onto ws(s).
QUrl webSocketUrl(QUrl url) {
    // Only these two schemes change; a URL already given as ws or wss passes through, and host,
    // path and query are kept.
    if (url.scheme() == QLatin1String("http"))
        url.setScheme(QStringLiteral("ws"));
    else if (url.scheme() == QLatin1String("https"))
        url.setScheme(QStringLiteral("wss"));
    return url;
}

// A token that could split the header would let a stored value inject headers.
bool isHeaderSafe(const QString& token) {
    // A carriage return (0x0d) or a tab (0x09) fails the test. An empty token passes it;
    // fetchTokenAndOpen() rejects that one beforehand.
    for (const QChar c : token)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

} // namespace

HubConnection::HubConnection(HubConnectionOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    // The timers fire once per start. Pings repeat because sendRaw() restarts the keep-alive timer
    // after the ping it has just sent.
    for (QTimer* timer :
         {&m_handshakeTimer, &m_keepAliveTimer, &m_serverTimeoutTimer, &m_reconnectTimer, &m_closeTimer})
        timer->setSingleShot(true);
    connect(&m_handshakeTimer, &QTimer::timeout, this, &HubConnection::onHandshakeTimeout);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, [this] { sendRaw(HubProtocol::pingMessage()); });
    connect(&m_serverTimeoutTimer, &QTimer::timeout, this, &HubConnection::onServerTimeout);
    // The count goes up before the attempt, so it holds the attempts made since the loss: 0 while
    // the first is being scheduled, 1 while it runs and when its failure asks the policy again.
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        ++m_retryCount;
        qCDebug(lcSignalRHub) << "Reconnect attempt number" << m_retryCount << "starting.";
        beginAttempt();
    });
    // Armed by stop() for the case that the server's close does not arrive; otherwise
    // onSocketClosed() gets there first and stops this timer.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        if (m_state != State::Disconnecting)
            return;
        qCDebug(lcSignalRTransport) << "The server did not close the WebSocket in time; aborting it.";
        dropSocket(false);
        finishClosed(std::nullopt);
    });
}

// QObject deletes its children only after the members of this class are gone, so the socket's
// signals are cut here while the members still exist.
HubConnection::~HubConnection() {
    ++m_attempt;
    dropSocket(false);
}

void HubConnection::setState(State state) {
    if (m_state == state)
        return;
    qCDebug(lcSignalRHub) << "State changed from" << m_state << "to" << state;
    m_state = state;
    emit stateChanged(state);
}

// Waits for the outcome that handshakeCompleted(), attemptFailed() or stop() reports through
// startFinished. A failed start is not retried: the reconnect policy applies only after a
// connection has been established.
QCoro::Task<> HubConnection::start() {
    if (m_state != State::Disconnected)
        throw HubException("Cannot start a hub connection that is not in the Disconnected state.");
    qCDebug(lcSignalRHub) << "Starting the hub connection.";
    setState(State::Connecting);
    m_startError.clear();
    beginAttempt();
    // beginAttempt() can fail before it returns, for instance when no token supplier is set.
    // startFinished has then been emitted already and waiting for it would not end, so the state
    // is checked first and the error comes from m_startError.
    if (m_state == State::Connecting) {
        const QString error = co_await qCoro(this, &HubConnection::startFinished);
        if (!error.isEmpty())
            throw HubException(error.toStdString());
        co_return;
    }
    if (m_state != State::Connected)
        throw HubException(m_startError.toStdString());
}

// A start or a reconnection is cut off at once, while an open connection is closed together with
// the server and ends in onSocketClosed() or, failing that, in the close timer.
QCoro::Task<> HubConnection::stop() {
    switch (m_state) {
    case State::Disconnected:
        co_return;
    case State::Connecting:
        qCDebug(lcSignalRHub) << "Stopped during start.";
        // A token fetch still under way will resume later, find its attempt number outdated and
        // open no socket.
        ++m_attempt;
        m_handshakeTimer.stop();
        dropSocket(false);
        m_startError = QStringLiteral("The hub connection was stopped during its start.");
        setState(State::Disconnected);
        emit startFinished(m_startError);
        co_return;
    case State::Reconnecting:
        qCDebug(lcSignalRHub) << "Stopped during reconnection.";
        ++m_attempt;
        m_reconnectTimer.stop();
        m_handshakeTimer.stop();
        dropSocket(false);
        // Unlike a stopped start, this runs the close callbacks, since the connection had been
        // established before.
        finishClosed(std::nullopt);
        co_return;
    case State::Connected:
        qCDebug(lcSignalRHub) << "Stopping the hub connection.";
        // Leaving Connected before the close makes onSocketClosed() take it as the expected end
        // and not as a loss that calls for a reconnection.
        setState(State::Disconnecting);
        m_keepAliveTimer.stop();
        m_serverTimeoutTimer.stop();
        m_closeTimer.start(m_options.timings.scaled(m_options.timings.closeTimeout));
        if (m_socket)
            m_socket->close();
        break;
    // A second stop() sends nothing and joins the wait for the close already under way.
    case State::Disconnecting:
        break;
    }
    // The signal reports every change of state, so the loop goes back to waiting until
    // Disconnected is reached. The connection may be deleted in the meantime, hence the check of
    // self before its state is read.
    QPointer self(this);
    while (self && self->m_state != State::Disconnected)
        co_await qCoro(self.data(), &HubConnection::stateChanged);
}

void HubConnection::on(const QString& methodName, HubHandler handler) {
    addHandler(methodName, std::move(handler));
}

// Gives an empty handle when nothing was added. The closure keeps the name in lower case because
// removeHandler() looks it up as given, and a QPointer so that a handle outliving the connection
// does nothing.
HubSubscription HubConnection::subscribe(const QString& methodName, HubHandler handler) {
    const quint64 id = addHandler(methodName, std::move(handler));
    if (id == 0)
        return {};
    return HubSubscription([self = QPointer(this), method = methodName.toLower(), id] {
        if (self)
            self->removeHandler(method, id);
    });
}

// Returns the id of the new entry, or 0 when the name or the handler is empty; real ids start at 1
// because the counter is raised first. A handler added twice has two entries and is called twice.
quint64 HubConnection::addHandler(const QString& methodName, HubHandler handler) {
    if (methodName.isEmpty() || !handler)
        return 0;
    // A new name gets a null list here, hence the two cases below. The list is replaced and not
    // changed in place, so a dispatch walking the old one keeps valid iterators and does not meet
    // the new handler.
    HandlerList& list = m_handlers[methodName.toLower()];
    auto extended = list ? std::make_shared<std::vector<std::shared_ptr<HandlerEntry>>>(*list)
                         : std::make_shared<std::vector<std::shared_ptr<HandlerEntry>>>();
    const quint64 id = ++m_lastHandlerId;
    extended->push_back(std::make_shared<HandlerEntry>(HandlerEntry{id, std::move(handler)}));
    list = std::move(extended);
    return id;
}

void HubConnection::removeHandler(const QString& methodName, quint64 id) {
    const auto it = m_handlers.find(methodName);
    if (it == m_handlers.end() || !*it)
        return;
    // Old and new list share their entries, so clearing the flag also reaches a dispatch that is
    // still walking the old list.
    auto kept = std::make_shared<std::vector<std::shared_ptr<HandlerEntry>>>();
    for (const auto& entry : **it) {
        if (entry->id == id)
            entry->active = false; // a dispatch holding the old list skips it
        else
            kept->push_back(entry);
    }
    if (kept->empty())
        m_handlers.erase(it);
    else
        *it = std::move(kept);
}

bool HubConnection::hasHandlers(const QString& methodName) const {
    const auto it = m_handlers.constFind(methodName.toLower());
    return it != m_handlers.constEnd() && *it && !(*it)->empty();
}

// Used by the first start and by reconnections alike. Clearing the reader drops a partial record
// from an earlier socket, which would otherwise be joined to the front of the new handshake
// response.
void HubConnection::beginAttempt() {
    const quint64 attempt = ++m_attempt;
    m_handshakeDone = false;
    m_reader.clear();
    // Started before the token is requested, so the limit covers the token fetch as well as the
    // socket connect and the hub handshake.
    m_handshakeTimer.start(m_options.timings.scaled(m_options.timings.handshakeTimeout));
    fetchTokenAndOpen(attempt);
}

// beginAttempt() does not wait for this coroutine; its result shows only through openSocket() or
// attemptFailed(). An exception from the token supplier is turned into a failed attempt.
QCoro::Task<> HubConnection::fetchTokenAndOpen(quint64 attempt) {
    QPointer self(this);
    QString token;
    QString failure;
    if (!m_options.accessTokenFactory) {
        failure = QStringLiteral("No access token supplier is set.");
    } else {
        try {
            token = co_await m_options.accessTokenFactory();
        } catch (const std::exception& e) {
            failure = QStringLiteral("The access token could not be read: ") + QString::fromUtf8(e.what());
        }
    }
    // During the wait the connection may have been deleted, stopped or timed out. Only the attempt
    // that asked may use the token: if this is attempt 3 and m_attempt is already 4, the result is
    // dropped.
    if (!self || self->m_attempt != attempt)
        co_return;
    if (failure.isEmpty() && token.isEmpty())
        failure = QStringLiteral("No access token is stored.");
    if (failure.isEmpty() && !isHeaderSafe(token))
        failure = QStringLiteral("The stored access token holds control characters.");
    if (!failure.isEmpty()) {
        self->attemptFailed(failure);
        co_return;
    }
    self->openSocket(token);
}

void HubConnection::openSocket(const QString& token) {
    dropSocket(false);
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, &HubConnection::onSocketConnected);
    // Text and binary frames feed the same byte stream. Frame boundaries carry no meaning, since
    // the reader splits on the record separator.
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& message) { onSocketData(message.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& message) { onSocketData(message); });
    connect(socket, &QWebSocket::disconnected, this, &HubConnection::onSocketClosed);

    QNetworkRequest request(webSocketUrl(m_options.url));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    qCDebug(lcSignalRTransport) << "(WebSockets transport) Connecting to" << describeUrl();
    socket->open(request);
}

// Clears m_socket and cuts the signals first, so nothing the closing socket emits comes back to
// this object and a new socket can be opened right away.
void HubConnection::dropSocket(bool graceful) {
    if (!m_socket)
        return;
    QWebSocket* socket = m_socket.data();
    m_socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // From here the socket sees to its own deletion, either on its disconnect or when
        // closeTimeout has passed. The timer has the socket as its context, so it does not fire
        // for one already deleted.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_options.timings.scaled(m_options.timings.closeTimeout), socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->close();
        return;
    }
    socket->abort();
    // Deletion is deferred because this can run inside a signal of the same socket, as it does
    // when onSocketClosed() calls it.
    socket->deleteLater();
}

void HubConnection::onSocketConnected() {
    qCDebug(lcSignalRTransport) << "(WebSockets transport) Connected.";
    qCDebug(lcSignalRHub) << "Sending handshake request.";
    sendRaw(HubProtocol::handshakeRequest());
}

void HubConnection::onSocketData(QByteArrayView data) {
    qCDebug(lcSignalRTransport) << "(WebSockets transport) Data received, length" << data.size();
    // Received bytes count as a sign of life even when they do not complete a record.
    if (m_handshakeDone)
        m_sinceReceived.restart();
    std::vector<QByteArray> records = m_reader.feed(data);
    if (!m_handshakeDone) {
        // The response has arrived only in part; the reader keeps it, and the handshake timer goes
        // on limiting the wait.
        if (records.empty())
            return;
        std::optional<std::string> error;
        try {
            error = HubProtocol::parseHandshakeResponse(records.front());
        } catch (const HubProtocol::ProtocolError& e) {
            attemptFailed(QStringLiteral("Error parsing the handshake response: ") +
                          QString::fromUtf8(e.what()));
            return;
        }
        if (error) {
            attemptFailed(QStringLiteral("The server returned a handshake error: ") + text(*error));
            return;
        }
        // Records behind the response are already hub messages. If two records arrive together,
        // the first is the response and the other is handed on as the rest.
        records.erase(records.begin());
        handshakeCompleted(std::move(records));
        return;
    }
    QPointer self(this);
    // Processing a record can end the connection. The records after it belong to the old attempt
    // and are dropped.
    const quint64 attempt = m_attempt;
    for (const QByteArray& record : records) {
        processRecord(record);
        if (!self || m_attempt != attempt || m_state != State::Connected)
            return;
    }
}

// The silence clock and both timers start before anyone hears of the new state, so a stop() called
// from a callback finds them running and stops them.
void HubConnection::handshakeCompleted(std::vector<QByteArray> rest) {
    m_handshakeTimer.stop();
    m_handshakeDone = true;
    m_sinceReceived.start();
    m_serverTimeoutTimer.start(m_options.timings.scaled(m_options.timings.serverTimeout));
    m_keepAliveTimer.start(m_options.timings.scaled(m_options.timings.keepAliveInterval));
    qCDebug(lcSignalRHub) << "Server handshake complete.";

    // Read before setState() overwrites it: it decides whether the reconnected callbacks run or a
    // waiting start() is released.
    const bool reconnected = m_state == State::Reconnecting;
    m_retryCount = 0;
    QPointer self(this);
    const quint64 attempt = m_attempt;
    setState(State::Connected);
    if (reconnected) {
        qCDebug(lcSignalRHub) << "Reconnected successfully.";
        // The loop walks a copy, so a callback may register another one without invalidating the
        // iteration.
        const auto callbacks = m_reconnected;
        for (const auto& callback : callbacks) {
            callback(connectionId());
            if (!self)
                return;
        }
    } else {
        emit startFinished(QString());
    }
    for (const QByteArray& record : rest) {
        if (!self || m_attempt != attempt || m_state != State::Connected)
            return;
        processRecord(record);
    }
}

void HubConnection::processRecord(const QByteArray& record) {
    std::optional<HubProtocol::Message> message;
    try {
        message = HubProtocol::parseMessage(record);
    } catch (const HubProtocol::ProtocolError& e) {
        // Dropping the connection makes the reconnection refetch what this
        // message would have told, instead of losing it silently.
        abortConnection(QStringLiteral("Error parsing a hub message: ") + QString::fromUtf8(e.what()), true);
        return;
    }
    if (!message) {
        qCDebug(lcSignalRHub) << "Ignoring a message of unknown type.";
        return;
    }
    switch (message->type) {
    case HubProtocol::MessageType::Invocation:
        dispatch(*message);
        return;
    case HubProtocol::MessageType::Ping:
        return;
    case HubProtocol::MessageType::Close: {
        qCDebug(lcSignalRHub) << "Close message received from the server.";
        std::optional<QString> error;
        if (message->error)
            error = QStringLiteral("The server returned an error on close: ") + text(*message->error);
        // When the server does not allow a reconnection, the connection closes for good even if a
        // reconnect policy is set.
        abortConnection(error, message->allowReconnect);
        return;
    }
    default:
        qCDebug(lcSignalRHub) << "Ignoring a message of type" << static_cast<int>(message->type);
        return;
    }
}

void HubConnection::dispatch(HubProtocol::Message& message) {
    const QString method = text(message.target).toLower();
    const auto it = m_handlers.constFind(method);
    if (it == m_handlers.constEnd() || !*it || (*it)->empty()) {
        if (m_expectedUnheard.contains(method))
            qCDebug(lcSignalRHub) << "No one listens to" << method << "now.";
        else
            qCWarning(lcSignalRHub) << "No client method with the name" << method << "found.";
        return;
    }
    qCDebug(lcSignalRHub) << "Invoking client method" << method;
    // This reference keeps the list alive if a handler changes the subscriptions or deletes the
    // connection; the loop uses only locals for the same reason.
    const HandlerList handlers = *it;
    for (const auto& entry : *handlers) {
        if (!entry->active)
            continue;
        // Caught per handler, so one that throws does not keep the later ones from getting the
        // invocation.
        try {
            entry->handler(message.arguments);
        } catch (...) {
            // The exception's text may quote the payload, so only the method is named.
            qCWarning(lcSignalRHub) << "A callback for the method" << method << "threw an exception.";
        }
    }
}

void HubConnection::sendRaw(const QByteArray& data) {
    if (!m_socket)
        return;
    qCDebug(lcSignalRTransport) << "(WebSockets transport) Sending data, length" << data.size();
    m_socket->sendTextMessage(QString::fromUtf8(data));
    // A send postpones the next ping by a full interval. The handshake request does not start the
    // timer, because m_handshakeDone is still false then.
    if (m_handshakeDone)
        m_keepAliveTimer.start(m_options.timings.scaled(m_options.timings.keepAliveInterval));
}

void HubConnection::onSocketClosed() {
    // A signal from a socket that is no longer the current one must not end the connection.
    if (sender() != m_socket.data())
        return;
    // Code, reason and error are read now because dropSocket() clears m_socket.
    const auto code = m_socket->closeCode();
    const QString reason = m_socket->closeReason();
    // UnknownSocketError is also what a socket reports when no error occurred, so its text is left
    // out.
    const QString transportError =
        m_socket->error() == QAbstractSocket::UnknownSocketError ? QString() : m_socket->errorString();
    qCDebug(lcSignalRTransport) << "(WebSockets transport) Socket closed with status code"
                                << static_cast<int>(code);
    dropSocket(false);

    // Code 1001 with the reason "bye" and no transport error gives "WebSocket closed with status
    // code: 1001 (bye)".
    QString error = QStringLiteral("WebSocket closed with status code: %1").arg(static_cast<int>(code));
    if (!reason.isEmpty())
        error += QStringLiteral(" (%1)").arg(reason);
    if (!transportError.isEmpty())
        error += QStringLiteral(": ") + transportError;

    switch (m_state) {
    case State::Disconnecting:
        m_closeTimer.stop();
        finishClosed(std::nullopt);
        return;
    case State::Connecting:
    case State::Reconnecting:
        attemptFailed(error);
        return;
    case State::Connected:
        connectionLost(error, true);
        return;
    case State::Disconnected:
        return;
    }
}

void HubConnection::onHandshakeTimeout() {
    attemptFailed(QStringLiteral("The server did not complete the handshake within %1 ms.")
                      .arg(m_options.timings.scaled(m_options.timings.handshakeTimeout).count()));
}

// The timer is not restarted for each message, so the true silence is worked out when it fires.
// With a limit of 30000 ms and the last data 12000 ms ago, it is started again for the remaining
// 18000 ms.
void HubConnection::onServerTimeout() {
    const auto timeout = m_options.timings.scaled(m_options.timings.serverTimeout);
    const auto silence = std::chrono::milliseconds(m_sinceReceived.elapsed());
    if (silence < timeout) {
        m_serverTimeoutTimer.start(timeout - silence);
        return;
    }
    abortConnection(QStringLiteral("Server timeout elapsed without receiving a message from the server."),
                    true);
}

// Ends a live connection from this side. The old socket closes in the background while the state
// moves on without waiting for it.
void HubConnection::abortConnection(const std::optional<QString>& error, bool allowReconnect) {
    if (m_state != State::Connected)
        return;
    dropSocket(true);
    connectionLost(error, allowReconnect);
}

// Ends an attempt whose handshake did not complete. During a start the error goes to start();
// during a reconnection the policy is asked for the next delay.
void HubConnection::attemptFailed(const QString& error) {
    ++m_attempt;
    m_handshakeTimer.stop();
    m_handshakeDone = false;
    dropSocket(false);
    qCDebug(lcSignalRHub) << "Connection attempt failed.";
    if (m_state == State::Connecting) {
        m_startError = error;
        setState(State::Disconnected);
        emit startFinished(error);
    } else if (m_state == State::Reconnecting) {
        scheduleReconnect(error);
    }
}

// Expects the socket to be dropped already, as both callers do. The retry count and the clock
// restart here, so the policy judges each loss on its own.
void HubConnection::connectionLost(const std::optional<QString>& error, bool allowReconnect) {
    ++m_attempt;
    m_handshakeDone = false;
    m_keepAliveTimer.stop();
    m_serverTimeoutTimer.stop();
    if (!allowReconnect || !m_options.reconnectPolicy) {
        finishClosed(error);
        return;
    }
    qCDebug(lcSignalRHub) << "Connection lost; reconnecting.";
    m_retryCount = 0;
    m_reconnectClock.start();
    setState(State::Reconnecting);
    QPointer self(this);
    const auto callbacks = m_reconnecting;
    for (const auto& callback : callbacks) {
        callback(error);
        // A callback may call stop(); scheduling an attempt after that would revive a connection
        // closed on purpose.
        if (!self || m_state != State::Reconnecting)
            return;
    }
    scheduleReconnect(error);
}

// Runs only in the Reconnecting state, which connectionLost() enters only with a policy set, so
// the pointer is used unchecked. The clock runs on across attempts and gives the policy the whole
// time since the loss; a policy that returns no delay ends the retries.
void HubConnection::scheduleReconnect(const std::optional<QString>& reason) {
    const RetryContext context{m_retryCount, std::chrono::milliseconds(m_reconnectClock.elapsed()),
                               reason.value_or(QString())};
    const auto delay = m_options.reconnectPolicy->nextRetryDelay(context);
    if (!delay) {
        qCDebug(lcSignalRHub) << "The reconnect policy gave up after" << m_retryCount << "attempts.";
        finishClosed(reason);
        return;
    }
    const auto scaled = m_options.timings.scaled(*delay);
    qCDebug(lcSignalRHub) << "Reconnect attempt" << m_retryCount + 1 << "in" << scaled.count() << "ms.";
    m_reconnectTimer.start(scaled);
}

// Timers and socket are shut down before the state changes and the callbacks run, so a callback
// that starts the connection again does not have its new attempt torn down here.
void HubConnection::finishClosed(const std::optional<QString>& error) {
    ++m_attempt;
    m_handshakeDone = false;
    for (QTimer* timer :
         {&m_handshakeTimer, &m_keepAliveTimer, &m_serverTimeoutTimer, &m_reconnectTimer, &m_closeTimer})
        timer->stop();
    dropSocket(false);
    setState(State::Disconnected);
    qCDebug(lcSignalRHub) << "Hub connection closed.";
    QPointer self(this);
    const auto callbacks = m_closed;
    for (const auto& callback : callbacks) {
        callback(error);
        if (!self)
            return;
    }
}

// For the log: query, user info and fragment are removed because they may hold credentials.
QString HubConnection::describeUrl() const {
    return webSocketUrl(m_options.url)
        .adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
        .toString();
}
