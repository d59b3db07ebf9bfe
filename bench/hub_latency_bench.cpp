/*
 * Measures one event's trip over two loopback paths that share a process and a Qt event loop: a
 * SimHub to a plain QWebSocket, and a second SimHub to a HubConnection. Both clients are connected
 * before timing starts, because the loop only broadcasts and waits for a receive counter to rise.
 * Servers and clients advance only while spinUntil pumps events, so each wait also drives the
 * sending side. Google Benchmark's reported time covers the hub path alone; the raw path shows up
 * only in the counters.
 */
#include "bench_application.h"

#include "http/signalr/hub_connection.h"
#include "hub/sim_hub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QWebSocket>

#include <benchmark/benchmark.h>

// Latency from the test hub broadcasting an event to the handler running,
// against the same server sending the same bytes as a raw WebSocket text
// message to a bare QWebSocket client. Counter "ratio" is hub / raw; the
// target is at most 1.5.
namespace {

// Tests the condition before blocking, so one already met returns at once. There is no time-out:
// the condition has to be changed by something the event loop delivers, or the wait does not end.
template <class Condition> void spinUntil(Condition done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

const HubProtocol::Json payload = {
    {"Type", "order_updated"}, {"Id", 123456}, {"status", false}, {"UniqueId", "device-0001"}};

void HubEventLatencyAgainstRawWebSocket(benchmark::State& state) {
    ensureBenchApplication();
    const QString token = QStringLiteral("bench-token");

    SimHub rawServer;
    rawServer.setKeepAliveInterval(std::chrono::milliseconds(0));
    rawServer.listen();
    QWebSocket raw;
    int rawReceived = 0;
    QObject::connect(&raw, &QWebSocket::textMessageReceived, [&](const QString&) { ++rawReceived; });
    QUrl rawUrl = rawServer.url();
    rawUrl.setScheme(QStringLiteral("ws"));
    QNetworkRequest request(rawUrl);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    raw.open(request);
    spinUntil([&] { return raw.state() == QAbstractSocket::ConnectedState; });
    // SignalR expects a handshake before any invocation. Its reply is the first message counted,
    // so rawReceived is already 1 when timing starts.
    raw.sendTextMessage(QString::fromUtf8(HubProtocol::handshakeRequest()));
    spinUntil([&] { return rawReceived == 1; });

    SimHub hubServer;
    hubServer.setKeepAliveInterval(std::chrono::milliseconds(0));
    hubServer.listen();
    HubConnection connection(HubConnectionOptions{
        hubServer.url(), [token]() -> QCoro::Task<QString> { co_return token; }, nullptr, HubTimings{}});
    int hubReceived = 0;
    connection.on(QStringLiteral("order_updated"), [&](const HubProtocol::Json&) { ++hubReceived; });
    auto starting = connection.start();
    spinUntil([&] { return connection.state() == HubConnection::State::Connected; });

    // Built once outside the timed region, so the raw path pays nothing for serialization. The
    // payload is dumped first, which makes the argument a JSON string rather than an object.
    const QByteArray frame =
        HubProtocol::invocationMessage("order_updated", HubProtocol::Json::array({payload.dump()}));
    double rawSeconds = 0;
    double hubSeconds = 0;
    // Alternating which goes first keeps a warm-up or wake-up cost from
    // landing on one side only.
    bool rawFirst = true;
    for (auto _ : state) {
        const auto measureRaw = [&] {
            QElapsedTimer clock;
            // Compared against a snapshot because the counter runs on across iterations and is
            // never reset.
            const int before = rawReceived;
            clock.start();
            rawServer.broadcastRaw(frame);
            spinUntil([&] { return rawReceived > before; });
            rawSeconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        };
        if (rawFirst)
            measureRaw();
        QElapsedTimer clock;
        const int hubBefore = hubReceived;
        clock.start();
        hubServer.broadcast(SocketEvents::ORDER_UPDATED, payload);
        spinUntil([&] { return hubReceived > hubBefore; });
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        hubSeconds += elapsed;
        state.SetIterationTime(elapsed);
        if (!rawFirst)
            measureRaw();
        rawFirst = !rawFirst;
    }
    const auto iterations = static_cast<double>(state.iterations());
    // For example, 0.1 s over 2000 iterations gives 50 us.
    state.counters["raw_us"] = rawSeconds / iterations * 1e6;
    state.counters["hub_us"] = hubSeconds / iterations * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? hubSeconds / rawSeconds : 0;
}

} // namespace

// With an even count, each path goes first 1000 times.
BENCHMARK(HubEventLatencyAgainstRawWebSocket)->UseManualTime()->Iterations(2000);
