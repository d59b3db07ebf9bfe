#pragma once

#include "request_journal.h"
#include "rest/fault_plan.h"
#include "rest/sim_http.h"
#include "rest/sim_state.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QPointer>

#include <chrono>
#include <functional>

class RawTargetServer;

// The sim's REST backend on 127.0.0.1: routes under "/v1/mobile" and "/v1",
// bearer tokens checked on every route but sign-in, query keys checked against
// what each route understands, every request journaled as it arrived.
// Tests can make the next matching request fail, hang, lose its connection or
// wait before its answer.
class RestServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit RestServer(QObject* parent = nullptr);
    ~RestServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 start(quint16 port = 0);
    // Stops listening and closes open connections, so that requests are
    // refused until start() again.
    void stop();
    quint16 port() const { return m_port; }
    QString origin() const;
    QString apiUrl() const { return origin() + QStringLiteral("/v1/mobile"); }
    QString altUrl() const { return origin() + QStringLiteral("/v1"); }

    SimState& state() { return m_state; }
    RequestJournal& journal() { return m_journal; }

    // HandleThenDrop and HandleThenReply change the state as the request asks,
    // then lose the answer or replace it (a lost answer, a 5xx after the work).
    // HoldThenHandle: the request reaches the backend only after `delayMs` (held on the way),
    // is applied then and answered if the client still waits.
    enum class Fault { Reply, Hang, Drop, Delay, HandleThenDrop, HandleThenReply, HoldThenHandle };
    // Applies to the next `times` requests with this method and path (below the base).
    void injectFault(const QByteArray& method, const QString& path, Fault fault, SimReply reply = {},
                     int delayMs = 0, int times = 1);
    void clearFaults() { m_faults.clear(); }
    // Every request without a fault takes `oneWay` to reach the backend and as long to be answered.
    void setLatency(std::chrono::milliseconds oneWay) { m_latency = oneWay; }
    // Tests act as another device at a moment of a request (its path below the base and its query
    // are set): just before the backend handles it, or just after, before its answer leaves.
    std::function<void(const SimRequest&)> beforeHandling;
    std::function<void(const SimRequest&)> afterHandling;
    // Puts a seeded fault plan over the order routes (none: off, the default).
    // Each request it hits is journaled with the fault's name.
    void setFaultPlan(std::optional<FaultPlan> plan) { m_faultPlan = std::move(plan); }
    const std::optional<FaultPlan>& faultPlan() const { return m_faultPlan; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct PendingFault {
        QByteArray method;
        QString path;
        Fault fault;
        SimReply reply;
        int delayMs;
        int times;
    };
    SimReply route(SimRequest& request, const QString& fullPath);
    std::optional<PendingFault> takeFault(const QByteArray& method, const QString& path);
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const SimReply& reply);
    // `reply` runs when the delay ends (the work of a held request is done then).
    void answerLater(const QHttpServerRequest& request, QTcpSocket* socket, std::function<SimReply()> reply,
                     int delayMs);
    QString belowBase(const QString& fullPath) const;

    QPointer<RawTargetServer> m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    bool m_bound = false;
    quint16 m_port = 0;
    SimState m_state;
    RequestJournal m_journal;
    SimRouter m_router;
    QList<PendingFault> m_faults;
    std::optional<FaultPlan> m_faultPlan;
    std::chrono::milliseconds m_latency{0};
};
