/*
 * Serves the simulated REST interface on the local host, running every handler against one shared
 * state. A request is journaled first, then meets an injected fault, a fault drawn from the plan,
 * the configured latency or a plain answer, in that order of precedence. Routing is separate from
 * answering, which lets a fault change the state and still lose, delay or replace the reply.
 * WebSocket upgrades skip all of this and go to the hub. Delayed work runs on timers and checks
 * that the socket still exists before writing.
 */
#include "rest/rest_server.h"

#include "hub/sim_hub.h"
#include "rest/raw_target_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString apiPrefix = QStringLiteral("/v1/mobile");
// This is also the beginning of apiPrefix, so code that strips a base has to try the longer one
// first.
const QString altPrefix = QStringLiteral("/v1");
const QString controlPrefix = QStringLiteral("/sim");

const QString& prefixOf(SimBase base) {
    switch (base) {
    case SimBase::Api:
        return apiPrefix;
    case SimBase::Alt:
        return altPrefix;
    case SimBase::Control:
        break;
    }
    return controlPrefix;
}

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

// A connection closed after this answer says so in the answer, as HTTP/1.1
// servers do: the client must not send its next request on it.
void writeReply(QHttpServerResponder& responder, const SimReply& reply, bool closing) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (closing)
        responder.writeHeader("Connection", "close");
    // A reply without a content type goes out without that header, while the length is written
    // even for an empty body.
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

// "Connection: close": the client waits for the end of the connection after the answer.
bool asksToClose(const QHttpServerRequest& request) {
    for (const auto& [name, value] : request.headers())
        if (name.compare("connection", Qt::CaseInsensitive) == 0 &&
            value.trimmed().compare("close", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Qt's HTTP server logs each request with its headers at debug level, bearer
// tokens included: that output stays off whatever the logging rules say.
void keepServerQuiet(QLoggingCategory* category) {
    // The earlier filter goes first, so that whatever it enables for the server's categories is
    // switched off again below.
    if (g_previousFilter)
        g_previousFilter(category);
    // Comparing just the first 13 characters also catches subcategories whose names continue after
    // "qt.httpserver".
    if (qstrncmp(category->categoryName(), "qt.httpserver", 13) == 0)
        category->setEnabled(QtDebugMsg, false);
}

} // namespace

RestServer::RestServer(QObject* parent) : QAbstractHttpServer(parent) {
    // The static makes the installation happen once per process. A second one would get
    // keepServerQuiet back as the previous filter, and it would then call itself without end.
    static const bool quiet = [] {
        g_previousFilter = QLoggingCategory::installFilter(keepServerQuiet);
        return true;
    }();
    Q_UNUSED(quiet);
    addAuthRoutes(m_router);
    addOrderRoutes(m_router);
    addCashDeskRoutes(m_router);
    addCatalogueRoutes(m_router);
    addControlRoutes(m_router);
}

RestServer::~RestServer() = default;

// Returns the port in use, or 0 when listening fails. On a server that is already listening the
// argument is ignored and the current port returned. Passing 0 lets the system choose, which is
// why the port is read back from the socket.
quint16 RestServer::start(quint16 port) {
    if (!m_server)
        m_server = new RawTargetServer(this);
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    // The listening socket object survives stop(), so a restart reuses it and must not bind it a
    // second time.
    if (!m_bound) {
        bind(m_server);
        m_bound = true;
    }
    m_port = m_server->serverPort();
    return m_port;
}

// Closing the listener only refuses new connections; those already accepted would live on, so they
// are aborted one by one. State, journal, pending faults and m_port are kept, and start() can
// resume with them.
void RestServer::stop() {
    if (m_server)
        m_server->close();
    for (const auto& socket : std::as_const(m_sockets))
        if (socket)
            socket->abort();
    m_sockets.clear();
}

QString RestServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void RestServer::injectFault(const QByteArray& method, const QString& path, Fault fault, SimReply reply,
                             int delayMs, int times) {
    m_faults.append({method, path, fault, std::move(reply), delayMs, times});
}

// Faults are tried in the order they were injected, and the first match wins. The path may be
// given in full or below either base: "/orders" matches both "/v1/mobile/orders" and "/v1/orders".
// With times 2 the fault is served twice and then removed; 0 or less still serves it once.
std::optional<RestServer::PendingFault> RestServer::takeFault(const QByteArray& method, const QString& path) {
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        auto& f = m_faults[i];
        if (f.method != method ||
            (f.path != path && apiPrefix + f.path != path && altPrefix + f.path != path))
            continue;
        // Copied first, because removeAt leaves the reference f invalid.
        PendingFault taken = f;
        if (--f.times <= 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

bool RestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Qt hands an upgrade to the attached hub only when it is claimed here.
    if (SimHub::isWebSocketUpgrade(request))
        return true;
    // One connection can carry several requests, but stop() needs it listed only once.
    if (!m_sockets.contains(socket))
        m_sockets.append(socket);
    JournalEntry entry;
    entry.method = methodName(request.method());
    // Taken exactly once for each request that gets this far, or later requests on the connection
    // would be paired with the wrong target. The re-encoded URL stands in when none was noted.
    entry.target = m_server->takeTarget(socket).value_or(
        request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    entry.headers = request.headers();
    entry.body = request.body();
    const QString fullPath = entry.path();
    auto fault = takeFault(entry.method, fullPath);
    std::optional<FaultPlan::Kind> planned;
    // An injected fault takes precedence, and the plan is then not asked to draw for this request.
    if (!fault && m_faultPlan)
        planned = m_faultPlan->draw(belowBase(fullPath));
    if (planned)
        entry.fault = QString::fromLatin1(FaultPlan::name(*planned));
    // Journaled before any fault acts, so requests that are dropped or never answered are recorded
    // too.
    m_journal.add(entry);

    SimRequest simRequest;
    simRequest.method = entry.method;
    simRequest.query = entry.queryItems();
    simRequest.headers = entry.headers;
    simRequest.rawBody = entry.body;
    simRequest.body = entry.json();
    // A body that does not parse as JSON reaches the handler as null; rawBody still holds its
    // bytes.
    if (simRequest.body.is_discarded())
        simRequest.body = nullptr;

    if (fault) {
        switch (fault->fault) {
        case Fault::Hang:
            // Returning true claims the request, so the client gets no answer and its connection
            // stays open.
            return true;
        case Fault::Drop:
            socket->abort();
            return true;
        case Fault::Reply:
            answer(request, socket, fault->reply);
            return true;
        case Fault::HandleThenDrop:
            // The handler's changes to the state remain although the client never sees the reply.
            route(simRequest, fullPath);
            socket->abort();
            return true;
        case Fault::HandleThenReply:
            route(simRequest, fullPath);
            answer(request, socket, fault->reply);
            return true;
        case Fault::Delay:
            // The capture calls route() right now, so the state changes at once and only the
            // answer waits.
            answerLater(
                request, socket, [reply = route(simRequest, fullPath)] { return reply; }, fault->delayMs);
            return true;
        case Fault::HoldThenHandle:
            // Here route() is called inside the lambda, so the state stays untouched until the
            // delay is over. It works on its own copy of the request, which route() fills in,
            // hence mutable.
            answerLater(
                request, socket,
                [this, simRequest, fullPath]() mutable { return route(simRequest, fullPath); },
                fault->delayMs);
            return true;
        }
    }
    if (planned) {
        switch (*planned) {
        case FaultPlan::Kind::Unauthorized:
            answer(request, socket, SimReply::message(401, "unauthorized"));
            return true;
        case FaultPlan::Kind::DropBeforeHandling:
            socket->abort();
            return true;
        case FaultPlan::Kind::HandleThenDrop:
            route(simRequest, fullPath);
            socket->abort();
            return true;
        case FaultPlan::Kind::HandleThenLateAnswer:
            answerLater(
                request, socket, [reply = route(simRequest, fullPath)] { return reply; },
                static_cast<int>(m_faultPlan->lateBy().count()));
            return true;
        case FaultPlan::Kind::HandleThenServerError:
            route(simRequest, fullPath);
            answer(request, socket, SimReply::message(503, "unavailable"));
            return true;
        case FaultPlan::Kind::HandleThenRestart: {
            route(simRequest, fullPath);
            // Restarting on the same port keeps origin() valid for clients. stop() also aborts the
            // connection of this request, so its answer is lost.
            const quint16 port = m_port;
            stop();
            QTimer::singleShot(m_faultPlan->lateBy(), this, [this, port] { start(port); });
            return true;
        }
        }
    }
    if (m_latency.count() > 0) {
        // On the way there, handled, and on the way back.
        QPointer<QTcpSocket> guard(socket);
        // The request is not used after this call returns, so the responder and the wish to close
        // are obtained now. With a latency of 100 ms the handler runs at 100 and the answer leaves
        // at 200.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QTimer::singleShot(
            m_latency, this,
            [this, guard, responder, simRequest, fullPath, close = asksToClose(request)]() mutable {
                const SimReply out = route(simRequest, fullPath);
                QTimer::singleShot(m_latency, this, [guard, responder, out, close] {
                    if (!guard)
                        return;
                    writeReply(*responder, out, close);
                    if (close)
                        guard->disconnectFromHost();
                });
            });
        return true;
    }
    answer(request, socket, route(simRequest, fullPath));
    return true;
}

// Runs the first route whose method, base and pattern all match, so registration order decides
// between overlapping patterns. A known path with the wrong method ends in the same 404 as an
// unknown one.
SimReply RestServer::route(SimRequest& request, const QString& fullPath) {
    for (const auto& r : m_router.routes()) {
        const QString& prefix = prefixOf(r.base);
        if (r.method != request.method || !fullPath.startsWith(prefix + u'/'))
            continue;
        // The leading slash stays: "/v1/mobile/orders" loses 10 characters and becomes "/orders".
        const QString below = fullPath.mid(prefix.size());
        auto match = r.pattern.match(below);
        if (!match.hasMatch())
            continue;
        request.path = below;
        request.match = match;
        const QByteArray auth = request.header("authorization");
        // The user is looked up even on routes that need no token, so their handlers can know the
        // caller. Another scheme leaves userId as it was.
        if (auth.startsWith("Bearer "))
            request.userId = m_state.userForAccessToken(auth.mid(7).toStdString());
        if (r.needsToken && !request.userId)
            return SimReply::message(401, "unauthorized");
        if (const auto key = r.unknownQueryKey(request))
            return SimReply::message(400, "unknown query key: " + key->toStdString());
        // Both hooks run only around a handler, not for requests refused with 401, 400 or 404.
        if (beforeHandling)
            beforeHandling(request);
        SimReply reply = r.handler(m_state, request);
        if (afterHandling)
            afterHandling(request);
        return reply;
    }
    return SimReply::message(404, "no_such_route");
}

void RestServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const SimReply& reply) {
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        writeReply(responder, reply, asksToClose(request));
    }
    // Unlike abort(), disconnectFromHost() first sends what is still buffered, so the answer gets
    // out before the connection ends.
    if (asksToClose(request))
        socket->disconnectFromHost();
}

void RestServer::answerLater(const QHttpServerRequest& request, QTcpSocket* socket,
                             std::function<SimReply()> reply, int delayMs) {
    QPointer<QTcpSocket> guard(socket);
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QTimer::singleShot(delayMs, this,
                       [guard, responder, reply = std::move(reply), close = asksToClose(request)] {
                           // Called before the socket is checked: a held request is still handled
                           // if the client has gone, and just its answer is discarded.
                           const SimReply out = reply();
                           if (!guard)
                               return;
                           writeReply(*responder, out, close);
                           if (close)
                               guard->disconnectFromHost();
                       });
}

QString RestServer::belowBase(const QString& fullPath) const {
    // With the shorter base first, "/v1/mobile/orders" would become "/mobile/orders" instead of
    // "/orders". Control paths match neither base and are returned whole.
    for (const QString& prefix : {apiPrefix, altPrefix})
        if (fullPath.startsWith(prefix + u'/'))
            return fullPath.mid(prefix.size());
    return fullPath;
}

void RestServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    answer(request, socket, SimReply::message(404, "no_such_route"));
}
