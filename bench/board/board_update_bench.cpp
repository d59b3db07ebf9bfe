#include "bench_application.h"

#include "board/board_session.h"
#include "pages/menu_page/order_card_model.h"
#include "rest/order_seed.h"
#include "store/orders/orders_state.h"
#include "store/socket/socket_state.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

// The orders board in a window with the real stores against the sim on loopback. A sample
// changes the name on one visible card in the sim and announces it on the hub; it measures
// from the event reaching the client to the frame that shows the change (the refetch of the
// order included), on a board of 500 orders over the five sections and, as the baseline, on a
// board holding only that order. Counters: the two medians (ms), their ratio, and the memory
// per order (KiB: resident memory with the 500 orders shown minus with none, over 500). The
// target is a median update-to-frame of at most 16 ms.
namespace {

constexpr int kOrders = 500;
constexpr int kSamples = 25;

double residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const auto fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// The demo's open orders repeated to kOrders, all the signed-in manager's own.
Json boardOfOrders(SimState& state) {
    state.orders = Json::array();
    seedDemoOrders(state);
    const Json demo = state.orders;
    Json orders = Json::array();
    for (int i = 0; i < kOrders; ++i) {
        Json order = demo[static_cast<std::size_t>(i) % demo.size()];
        order["id"] = 3000 + i;
        order["dailyNumber"] = i + 1;
        order["updatedUser"] = demo[0]["updatedUser"];
        orders.push_back(std::move(order));
    }
    return orders;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One update of the order: from its hub event reaching the client to the frame showing it (ms).
std::optional<double> measureUpdate(Session& session, std::int64_t orderId, int sample,
                                    const QElapsedTimer& clock, std::atomic<qint64>& eventAt) {
    Json* order = findById(session.sim.state().orders, orderId);
    QQuickItem* card = findItem(session.view->rootObject(), QStringLiteral("orderCard_%1").arg(orderId));
    auto* model = card ? qobject_cast<OrderCardModel*>(card->property("model").value<QObject*>()) : nullptr;
    if (!order || !model)
        return std::nullopt;
    const QString name = QStringLiteral("Bench %1").arg(sample);
    (*order)["clientName"] = name.toStdString();

    // The change counts for the first frame synchronised after the card took it.
    std::atomic<bool> changed{false};
    std::atomic<bool> synced{false};
    std::atomic<qint64> shownAt{-1};
    QObject context;
    QObject::connect(model, &OrderCardModel::cardChanged, &context, [&] {
        if (model->customerName() == name)
            changed = true;
    });
    QObject::connect(
        session.view.get(), &QQuickWindow::beforeSynchronizing, &context, [&] { synced = changed.load(); },
        Qt::DirectConnection);
    QObject::connect(
        session.view.get(), &QQuickWindow::frameSwapped, &context,
        [&] {
            if (synced && shownAt < 0)
                shownAt = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    eventAt = -1;
    session.sim.state().announce(SocketEvents::ORDER_UPDATED, orderId);
    if (!spinUntil([&] { return shownAt >= 0; }, 5000) || eventAt < 0)
        return std::nullopt;
    return static_cast<double>(shownAt - eventAt) / 1e6;
}

void BoardUpdateToFrameAgainstASingleOrderBoard(benchmark::State& state) {
    ensureBenchApplication();
    Session session;
    if (!session.start()) {
        state.SkipWithError("the board did not start against the sim");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> eventAt{-1};
    QCoro::waitFor(ServiceLocator::instance().get<SocketState>().safetyCallOnMethod(
        SocketEvents::ORDER_UPDATED, [&](const Json&) { eventAt = clock.nsecsElapsed(); }));

    session.showBoard(Json::array());
    const double emptyKiB = residentKiB();
    if (!session.showBoard(boardOfOrders(session.sim.state()))) {
        state.SkipWithError("the 500 orders did not reach the board");
        return;
    }
    const double fullKiB = residentKiB();
    // The first card in preparation: in view, and named by the order's clientName.
    const std::int64_t target = session.orders().inPrepOrdersModel()->orderAt(0).id.value_or(0);

    std::vector<double> full, single;
    int sample = 0;
    for (auto _ : state) {
        const auto ms = measureUpdate(session, target, ++sample, clock, eventAt);
        if (!ms) {
            state.SkipWithError("an update did not reach the screen");
            break;
        }
        full.push_back(*ms);
        state.SetIterationTime(*ms / 1000);
    }
    Json only = Json::array({*findById(session.sim.state().orders, target)});
    if (session.showBoard(only))
        for (std::size_t i = 0; i < full.size(); ++i)
            if (const auto ms = measureUpdate(session, target, ++sample, clock, eventAt))
                single.push_back(*ms);
    session.stop();

    state.counters["median_500_ms"] = median(full);
    state.counters["median_1_ms"] = median(single);
    state.counters["ratio"] = median(single) > 0 ? median(full) / median(single) : 0;
    state.counters["kib_per_order"] = (fullKiB - emptyKiB) / kOrders;
}

} // namespace

BENCHMARK(BoardUpdateToFrameAgainstASingleOrderBoard)->UseManualTime()->Iterations(kSamples);
