// The order roads under faults: N orders composed from the sim's menu,
// created, edited (a line added, a quantity changed, a line removed) and paid
// by the real order store (pickup, or quick with the second argument
// "quick"), orders store and hub client against the sim, whose fault plan
// fails a share of the order requests (401 before handling, a connection
// dropped before or after handling, an answer after the client's time-out, a
// 503 after handling, the sim going down after handling and coming back).
// Every error is retried as staff would. A third of the orders is paid on the
// screen that made the edit, a third on a screen opened from the board at once
// after the edit, and a third on a screen opened from the board before the
// edit was saved, as staff at a second till would. Three roads of every six go
// where this terminal does not know of a change: on one the edit's press loses
// its answer, its screen is closed after that one failure and the board's
// fetch of the changed order fails, then a till opened from the board pays;
// on another a second device without a board changes a line before this
// screen saves its edit and pays; on the third the edit's press loses its
// answer, a second device then adds to a line, and the editor presses Pay. On one order of every twelve
// the backend goes down as it answers the read before the edit and is back while the client waits for its
// connection: the edit, refused, is sent again then, applied and its answer lost. On one pickup order of
// every twelve a second device that opened the order before it was paid presses Cancel once it was paid and
// completed: the press must be refused and the order stay paid. On the pickup road, on one order of
// every twelve a second device cancels the order (or pays it, every other time) after the edit and the
// board, not told yet, presses Ready on the card as it showed the order; on another it presses Delivered:
// a step over the cancelled or the paid order must be refused (the card did not show either), and the
// paid order is handed out from the board. On a third the editor splits a unit off
// while a second device raises another dish: every unit must end on exactly one order, each worth its
// lines. On one pickup order of every twenty-four a second device cancels the order while the editor's
// Pay is on its way: the payment lands on the cancelled order, and the press must stop there (no hand-out
// over the cancel) and say what was booked on it. Afterwards the sim is
// counted: no tag may have two orders, every order holds exactly the lines, quantities, total and payments
// that its screen showed as saved, and the quantities that the composition and the edits asked for, its
// payments cover its total and its total is the value of its lines.
//
// With QUORVEL_FAULT_RUN_TRACE set, each failing order is traced: the requests the sim received, and
// what the client sent, what became of each and the steps that failed.
//
// Usage: pickup_fault_run N [pickup|quick] [seed]. The last line is
// "orders=N duplicates=D lost=L missing=M empty=E edits=K doubled=X payments=P wrong=W underpaid=U
// unfinished=F mismatched=T"; the exit code is 0 when all but N, K and P are 0, no split left a unit on
// no order or on two, and each planned road was taken (an edit sent again after an outage, a stale
// cancel refused, a board step refused, a split placed).

#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/interceptors/interceptor.h"
#include "http/repositories/orders_repository.h"
#include "http/storage_token_provider.h"
#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "rest/rest_server.h"
#include "store/auth/auth_state.h"
#include "store/customer_state/customer_state.h"
#include "store/device_info/device_info_state.h"
#include "store/menu/menu_state.h"
#include "store/order_store/order_pricing.h"
#include "store/orders/orders_state.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "store/socket/socket_state.h"
#include "store/split_order_item_state/split_order_item_state.h"
#include "store/split_order_state/split_order_state.h"
#include "support/cash_blocks.h"
#include "utils/secure_token_store.h"
#include "utils/storage_utils.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <utility>

namespace {

// The client's time-out and the waits of the order core, scaled down.
constexpr std::chrono::milliseconds kClientTimeout{250};
constexpr std::chrono::milliseconds kLateBy{400};
// How long the backend is down after the read before an edit (shorter than the client's wait for its
// connection).
constexpr std::chrono::milliseconds kOutage{100};
constexpr double kFaultRate = 0.12;
constexpr int kMaxTries = 150;

template <class T> std::optional<T> run(QCoro::Task<T> task, std::exception_ptr& error) {
    QEventLoop loop;
    std::optional<T> result;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    return result;
}

bool run(QCoro::Task<> task, std::exception_ptr& error) {
    auto wrapped = [](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await t;
        co_return true;
    };
    return run(wrapped(std::move(task)), error).has_value();
}

bool run(QCoro::Task<> task) {
    std::exception_ptr error;
    return run(std::move(task), error);
}

std::string whatOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::vector<const Json*> ordersTagged(SimState& state, const std::string& tag) {
    std::vector<const Json*> out;
    for (const auto& order : state.orders)
        if (order.value("clientName", Json()).is_string() && order["clientName"] == tag)
            out.push_back(&order);
    return out;
}

bool tracing() {
    return qEnvironmentVariableIsSet("QUORVEL_FAULT_RUN_TRACE");
}

// With tracing on, what the client sent and what became of it, and the steps that failed, by the
// order the run was at: a failing order's trace shows its road from the terminal's side too.
class ClientTrace : public Interceptor {
public:
    void setOrder(int index) { m_order = index; }
    void note(std::string line) {
        if (tracing())
            m_lines.emplace_back(m_order, std::move(line));
    }
    std::vector<std::string> linesOf(int index) const {
        std::vector<std::string> out;
        for (const auto& [order, line] : m_lines)
            if (order == index)
                out.push_back(line);
        return out;
    }

    QCoro::Task<ApiRequest> onRequest(ApiRequest request) override {
        note("sent " + describe(request));
        co_return request;
    }
    QCoro::Task<ApiResponse> onResponse(ApiResponse response) override {
        note("answered " + describe(response.request) + " " + std::to_string(response.statusCode));
        co_return response;
    }
    QCoro::Task<ErrorOutcome> onError(ApiException error) override {
        note(std::string("failed ") + describe(error.request()) + " " + apiErrorKindName(error.kind()) +
             " status=" + std::to_string(error.statusCode()) + (error.requestSent() ? " sent" : " not-sent"));
        co_return ErrorOutcome::next(std::move(error));
    }

private:
    static std::string describe(const ApiRequest& request) {
        std::string out = request.method.toStdString() + " " + request.path.toStdString();
        for (const char* mark : {request_marks::resentAfterConnectivity, request_marks::resentAfterRenewal})
            if (request.extraFlag(mark))
                out += std::string(" [") + mark + "]";
        return out;
    }

    int m_order = -1;
    std::vector<std::pair<int, std::string>> m_lines;
};

// The backend goes down as it answers the read of one order (once armed), and counts the writes
// to that order the client sent again once its connection came back.
class OutageAfterRead : public Interceptor {
public:
    void arm(QString path, std::function<void()> outage) {
        m_path = std::move(path);
        m_outage = std::move(outage);
    }
    int resent() const { return m_resent; }

    QCoro::Task<ApiRequest> onRequest(ApiRequest request) override {
        if (request.method != "GET" && request.path == m_path &&
            request.extraFlag(request_marks::resentAfterConnectivity))
            ++m_resent;
        co_return request;
    }
    QCoro::Task<ApiResponse> onResponse(ApiResponse response) override {
        if (m_outage && response.request.method == "GET" && response.request.path == m_path)
            std::exchange(m_outage, nullptr)();
        co_return response;
    }

private:
    QString m_path;
    std::function<void()> m_outage;
    int m_resent = 0;
};

enum class Road { Pickup, Quick };

// Where a road's order learns of a change, by the order's number.
enum class Variant {
    // Paid where `i % 3` says (see payAfterEdit).
    Known,
    // As Known; the backend goes down as it answers the read before the edit (see outageAfterRead).
    OutageBeforeEdit,
    // The edit's press loses its answer and the screen is closed after it; the board's fetch fails.
    LostAnswer,
    // A second device changes a line before the edit is saved; the editor pays.
    SecondDevice,
    // The edit's press loses its answer and the screen stays; a second device then changes a line
    // and the editor presses Pay, typed for the amount before that change.
    PayAfterLostSave,
    // As Known; a second device that opened the order before it was paid presses Cancel after it was
    // paid and completed (see cancelOnStaleDevice).
    CancelAfterPaid,
    // After the edit a second device cancels the order or pays it; the board, not told yet, then
    // presses Ready (a status step) or Delivered on its card (see stepOnBoardAfterChange).
    BoardStepAfterChange,
    DeliveredAfterChange,
    // After the edit the editor splits one unit of the first dish off while a second device raises
    // the second dish (see splitAfterChange).
    SplitAfterChange,
    // As Known; a second device cancels the order while the editor's Pay is on its way (see
    // payMeetsCancel).
    PayMeetsCancel,
};
Variant variantOf(int i) {
    switch (i % 6) {
    case 3:
        return Variant::LostAnswer;
    case 4:
        return Variant::SecondDevice;
    case 5:
        return Variant::PayAfterLostSave;
    case 0:
        return i % 12 == 0 ? Variant::OutageBeforeEdit : Variant::SplitAfterChange;
    case 1:
        return i % 12 == 7   ? Variant::CancelAfterPaid
               : i % 24 == 1 ? Variant::PayMeetsCancel
                             : Variant::Known;
    default:
        return i % 12 == 2 ? Variant::BoardStepAfterChange : Variant::DeliveredAfterChange;
    }
}

// What a screen showed as saved, or what the sim holds: quantities by
// product and course, the total and the payments.
struct Holding {
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> quantities;
    double total = 0;
    std::vector<std::pair<std::int64_t, long>> payments;

    static long cents(double amount) { return std::lround(amount * 100); }
    static Holding of(const OrderPostDto& order) {
        Holding h;
        for (const auto& line : order.orderProducts)
            if (!line.isDeleted)
                h.quantities[{line.productId, line.groupIndex}] += line.quantity;
        h.total = order.totalPrice;
        for (const auto& p : order.orderPaymentMethods)
            h.payments.emplace_back(p.paymentMethodId, cents(p.amount));
        std::sort(h.payments.begin(), h.payments.end());
        return h;
    }
    static Holding of(const Json& order) {
        Holding h;
        for (const auto& line : order.value("orderProducts", Json::array()))
            h.quantities[{line.value("productId", std::int64_t{0}),
                          line.value("groupIndex", std::int64_t{0})}] +=
                line.value("quantity", std::int64_t{0});
        h.total = order.value("totalPrice", 0.0);
        for (const auto& p : order.value("orderPaymentMethods", Json::array()))
            h.payments.emplace_back(p.value("paymentMethodId", std::int64_t{0}),
                                    cents(p.value("amount", 0.0)));
        std::sort(h.payments.begin(), h.payments.end());
        return h;
    }
    std::map<std::int64_t, std::int64_t> byProduct() const {
        std::map<std::int64_t, std::int64_t> out;
        for (const auto& [key, quantity] : quantities)
            out[key.first] += quantity;
        return out;
    }
    std::int64_t quantityOf(std::int64_t productId) const {
        std::int64_t n = 0;
        for (const auto& [key, quantity] : quantities)
            if (key.first == productId)
                n += quantity;
        return n;
    }
    bool sameAs(const Holding& other) const {
        return quantities == other.quantities && cents(total) == cents(other.total) &&
               payments == other.payments;
    }
};

// One order of the run: its tag, what its screen last showed as saved, and
// the product its edit added.
struct Tracked {
    std::string tag;
    int index = 0;
    std::optional<Holding> saved;
    std::int64_t added = 0;
    // What the composition and the edit ask for, by product: checked apart from what the
    // screen showed, which may be wrong in the same way as the server.
    std::map<std::int64_t, std::int64_t> intended;
    bool emptyWhenCreated = false;
    bool finished = false;
    // Finished as cancelled on another device: it ends Canceled without a payment.
    bool cancelled = false;
    // Cancelled on another device while its Pay was on its way: it ends Canceled with the payment
    // booked, which staff were told.
    bool bookedOnCancel = false;
};

class FaultRun {
public:
    FaultRun(int orders, Road road, std::uint32_t seed) : m_orders(orders), m_road(road), m_seed(seed) {}

    bool setUp() {
        StorageUtils::useSettingsFile(m_dir.filePath(QStringLiteral("preferences.ini")));
        SecureTokenStore::forgetCache();
        if (!m_sim.start())
            return false;
        m_hub.setTokenValidator(
            [this](const QString& t) { return m_sim.state().userForAccessToken(t.toStdString()) != 0; });
        m_hub.setKeepAliveInterval(std::chrono::milliseconds(500));
        if (!m_hub.listen())
            return false;
        forwardHubEvents(m_sim.state(), m_hub);

        m_client.setTimeout(kClientTimeout);
        ApiClient::setInstance(&m_client);
        // First in the chain: it sees each failure before a hook re-sends or renews.
        m_client.addInterceptor(m_clientTrace);
        installInterceptors(
            m_client, &m_connectivity,
            [this] {
                return ApiUrls{m_sim.apiUrl(), m_sim.altUrl()};
            },
            std::make_shared<StorageTokenProvider>(), [] {}, std::chrono::milliseconds(300));
        m_client.addInterceptor(m_outage);
        ServiceLocator::instance().reset();
        registerStores();

        const auto issued = m_sim.state().issueTokens(1);
        run(StorageUtils::setMainAccessToken(QString::fromStdString(issued.accessToken)));
        run(StorageUtils::setMainRefreshToken(QString::fromStdString(issued.refreshToken)));
        auto& locator = ServiceLocator::instance();
        run(locator.get<AuthState>().getCurrentUserBranch());
        if (!locator.get<AuthState>().currentBranch())
            return false;
        const QString token = QString::fromStdString(issued.accessToken);
        HubTimings timings;
        timings.timeScale = 0.05;
        locator.unregister(&locator.get<SocketState>());
        locator.registerSingleton<SocketState>(new SocketState(
            SocketStateConfig{m_hub.url(), [token]() -> QCoro::Task<QString> { co_return token; }, timings}));
        OrdersStateServices board;
        board.printCheck = [](const OrderPostDto&, bool, bool) {};
        board.showError = [this](const QString& message) { m_boardError = message; };
        board.makeSoundPlayer = [](QString, bool) -> QCoro::Task<std::unique_ptr<SoundPlayer>> {
            throw std::runtime_error("no sound in the fault run");
        };
        locator.unregister(&locator.get<OrdersState>());
        locator.registerSingleton<OrdersState>(new OrdersState(board));
        run(locator.get<DeviceInfoState>().initDevice());
        run(locator.get<OrdersState>().initState());
        // The screens compose from the menu as the session loaded it.
        run(locator.get<MenuState>().initState());
        for (const auto& category : locator.get<MenuState>().categories())
            for (const auto& product : category.products)
                if (product.id && std::none_of(m_menu.begin(), m_menu.end(),
                                               [&](const ProductDto& p) { return p.id == product.id; }))
                    m_menu.push_back(product);
        if (m_menu.size() < 4)
            return false;
        OrderCreation::reloadAfter = std::chrono::milliseconds(300);
        OrderEdit::readBackAfter = std::chrono::milliseconds(300);
        // The plan goes on once the session stands: only the order roads meet faults.
        m_sim.setFaultPlan(FaultPlan(m_seed, kFaultRate, kLateBy));
        return true;
    }

    void runAll() {
        for (int i = 0; i < m_orders; ++i) {
            Tracked order{"fault-run-" + std::to_string(m_seed) + "-" + std::to_string(i), i};
            m_clientTrace->setOrder(i);
            if (m_road == Road::Pickup)
                pickupRoad(order, i);
            else
                quickRoad(order, i);
            m_tracked.push_back(std::move(order));
        }
    }

    int report() {
        int duplicates = 0, lost = 0, empty = 0, doubled = 0, wrong = 0, underpaid = 0, unfinished = 0,
            mismatched = 0;
        for (const auto& order : m_tracked) {
            const auto found = ordersTagged(m_sim.state(), order.tag);
            if (found.size() > 1)
                ++duplicates;
            if (!order.finished) {
                ++unfinished;
                if (!found.empty() && tracing())
                    trace(order, *found.front());
            }
            if (found.empty()) {
                if (order.finished)
                    ++lost;
                continue;
            }
            const Json& server = *found.front();
            const bool endedAsFinished =
                order.bookedOnCancel
                    ? server["orderStatus"] == "Canceled" && !Holding::of(server).payments.empty()
                : order.cancelled
                    ? server["orderStatus"] == "Canceled" && Holding::of(server).payments.empty()
                    : server["paymentStatus"] == "Paid" && server["orderStatus"] == "Completed";
            if (order.finished && !endedAsFinished)
                ++lost;
            if (isMismatched(server)) {
                ++mismatched;
                if (tracing())
                    trace(order, server);
            }
            if (isUnderpaid(server)) {
                ++underpaid;
                if (tracing())
                    trace(order, server);
            }
            if (!order.saved)
                continue;
            const Holding held = Holding::of(server);
            if (order.emptyWhenCreated || (held.quantities.empty() && !order.saved->quantities.empty()))
                ++empty;
            // The edit adds one unit of a dish the order did not hold.
            if (order.added && held.quantityOf(order.added) > 1)
                ++doubled;
            const bool asIntended = order.intended.empty() || held.byProduct() == order.intended;
            if (!held.sameAs(*order.saved) || !asIntended) {
                ++wrong;
                if (tracing())
                    trace(order, server);
            }
        }
        const auto& plan = *m_sim.faultPlan();
        std::printf("road=%s seed=%u\n", m_road == Road::Pickup ? "pickup" : "quick", plan.seed());
        for (int k = 0; k < FaultPlan::kindCount; ++k)
            std::printf("hits %s=%d\n", FaultPlan::name(static_cast<FaultPlan::Kind>(k)),
                        plan.hits(static_cast<FaultPlan::Kind>(k)));
        std::printf("retries=%d unfinished=%d edits re-sent after an outage=%d\n", m_retries, unfinished,
                    m_outage->resent());
        // A cancel pressed on a paid order is refused; one that went out would show as lost.
        int cancelOrders = 0;
        for (const auto& order : m_tracked)
            cancelOrders += variantOf(order.index) == Variant::CancelAfterPaid && order.finished;
        const bool cancelTaken = cancelOrders == 0 || m_staleCancelsRefused > 0;
        std::printf("stale cancels refused=%d of %d\n", m_staleCancelsRefused, cancelOrders);
        if (!cancelTaken)
            std::printf("the stale cancel road was never taken (%d paid orders planned it)\n", cancelOrders);
        // A board step over an order changed elsewhere is refused where it no longer means what the
        // card showed; one that went out over a cancelled order would show as lost.
        int boardOrders = 0;
        for (const auto& order : m_tracked)
            boardOrders += m_road == Road::Pickup && isBoardVariant(variantOf(order.index)) && order.finished;
        const bool boardTaken = boardOrders == 0 || m_boardStepsRefused > 0;
        std::printf("board steps after a change elsewhere: refused=%d sent=%d of %d orders\n",
                    m_boardStepsRefused, m_boardStepsSent, boardOrders);
        if (!boardTaken)
            std::printf("the board step road was never taken (%d orders planned it)\n", boardOrders);
        int splitOrders = 0;
        for (const auto& order : m_tracked)
            splitOrders += m_road == Road::Pickup && variantOf(order.index) == Variant::SplitAfterChange;
        const bool splitTaken = splitOrders == 0 || m_splits > 0;
        std::printf(
            "splits after a change elsewhere=%d of %d (split again as said=%d), units not on exactly one "
            "order=%d\n",
            m_splits, splitOrders, m_splitsAgain, m_splitsWrong);
        if (!splitTaken)
            std::printf("the split road was never taken (%d orders planned it)\n", splitOrders);
        int payCancelOrders = 0;
        for (int i = 0; i < m_orders; ++i)
            payCancelOrders += m_road == Road::Pickup && variantOf(i) == Variant::PayMeetsCancel;
        const bool payCancelTaken = payCancelOrders == 0 || m_paysStoppedOnCancel > 0;
        std::printf("pays that met a cancel on their way, stopped and said=%d of %d\n", m_paysStoppedOnCancel,
                    payCancelOrders);
        if (!payCancelTaken)
            std::printf("the pay-meets-cancel road was never taken (%d orders planned it)\n",
                        payCancelOrders);
        std::printf("orders=%d duplicates=%d lost=%d missing=%d empty=%d edits=%d doubled=%d payments=%d "
                    "wrong=%d underpaid=%d unfinished=%d mismatched=%d\n",
                    m_orders, duplicates, lost, m_missing, empty, m_edits, doubled, m_payments, wrong,
                    underpaid, unfinished, mismatched);
        std::fflush(stdout);
        // A run with outage orders whose edits were never sent again did not take that road at all.
        int outageOrders = 0;
        for (int i = 0; i < m_orders; ++i)
            outageOrders += variantOf(i) == Variant::OutageBeforeEdit;
        const bool outageTaken = outageOrders == 0 || m_outage->resent() > 0;
        if (!outageTaken)
            std::printf("the outage road was never taken (%d orders planned it)\n", outageOrders);
        const bool clean = duplicates == 0 && lost == 0 && m_missing == 0 && empty == 0 && doubled == 0 &&
                           wrong == 0 && underpaid == 0 && unfinished == 0 && mismatched == 0 &&
                           outageTaken && cancelTaken && boardTaken && splitTaken && payCancelTaken &&
                           m_splitsWrong == 0;
        return clean ? 0 : 1;
    }

private:
    // Paid, or carrying payments, for less than its total.
    static bool isUnderpaid(const Json& server) {
        long paid = 0;
        for (const auto& p : server.value("orderPaymentMethods", Json::array()))
            paid += Holding::cents(p.value("amount", 0.0));
        const bool settled = server.value("paymentStatus", Json()) == "Paid" || paid > 0;
        return settled && paid < Holding::cents(server.value("totalPrice", 0.0));
    }

    // Its stored total is not the value of its lines.
    static bool isMismatched(const Json& server) {
        const auto order = recordFromJson<OrderPostDto>(server);
        return Holding::cents(OrderPricing::linesTotal(order).toDouble()) != Holding::cents(order.totalPrice);
    }

    // "product×quantity" with its marks (+ new, ~ edited, - deleted) and the payments.
    static std::string linesOf(const Json& body) {
        if (!body.is_object())
            return {};
        std::string out;
        Json lines = body.value("orderProducts", Json());
        if (lines.is_object())
            lines = lines.value("value", Json());
        for (const auto& l : lines.is_array() ? lines : Json::array()) {
            out += std::to_string(l.value("productId", 0)) + "x" + std::to_string(l.value("quantity", 0));
            if (l.value("isNew", false))
                out += "+";
            if (l.value("isEdited", false))
                out += "~";
            if (l.value("isDeleted", false))
                out += "-";
            out += " ";
        }
        Json pays = body.value("orderPaymentMethods", Json());
        if (pays.is_object())
            pays = pays.value("value", Json());
        for (const auto& p : pays.is_array() ? pays : Json::array())
            out += "pay" + std::to_string(p.value("paymentMethodId", 0)) + "=" +
                   p.value("amount", Json(0)).dump() + " ";
        Json total = body.value("totalPrice", Json());
        if (total.is_object())
            total = total.value("value", Json());
        if (total.is_number())
            out += "total=" + total.dump() + " ";
        for (const char* key : {"paymentStatus", "orderStatus"}) {
            Json v = body.value(key, Json());
            if (v.is_object())
                v = v.value("value", Json());
            if (v.is_string())
                out += std::string(key) + "=" + v.get<std::string>() + " ";
        }
        return out;
    }

    // The requests of one order as the sim received them, with their faults.
    void trace(const Tracked& order, const Json& server) {
        const auto id = server["id"].get<std::int64_t>();
        std::printf("-- %s (order %lld) added=%lld\n", order.tag.c_str(), static_cast<long long>(id),
                    static_cast<long long>(order.added));
        const QString path = QStringLiteral("/orders/%1").arg(id);
        for (const auto& entry : m_sim.journal().entries()) {
            const QString p = entry.path();
            const bool mine = p.endsWith(path) || entry.body.contains(QByteArray::fromStdString(order.tag));
            if (!mine)
                continue;
            std::printf("  %s %s %s %s\n", entry.method.constData(), qPrintable(p),
                        entry.fault.isEmpty() ? "-" : qPrintable(entry.fault), linesOf(entry.json()).c_str());
        }
        std::printf("  server: %s\n", linesOf(server).c_str());
        for (const auto& line : m_clientTrace->linesOf(order.index))
            std::printf("  client: %s\n", line.c_str());
    }

    OrderStoreServices services() {
        auto s = OrderStoreServices::defaultServices();
        // The desk's session is not what this run is about.
        s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(1); };
        s.closeScreen = [] {};
        s.popToDashboard = [] {};
        s.showError = [](const QString&) {};
        // The customer receipt of a payment is the order as the screen saved it.
        s.printCheck = [this](const OrderPostDto& order, bool, bool, bool) { m_printed = order; };
        s.printerOpenDrawer = [] {};
        s.companionOpenDrawer = []() -> QCoro::Task<bool> { co_return true; };
        return s;
    }

    // Another device: the same client, no board to hear from or to hand copies to.
    OrderStoreServices secondDeviceServices() {
        auto s = services();
        s.subscribeOrderUpdates = nullptr;
        s.subscribeCreatedOnThisDevice = nullptr;
        s.takeSavedCopy = nullptr;
        s.removeOrder = nullptr;
        s.refetchOrder = nullptr;
        s.changeOrderStatus = nullptr;
        s.printCheck = [](const OrderPostDto&, bool, bool, bool) {};
        return s;
    }

    // Runs a step until it reports done, as staff press the button again.
    bool untilDone(const std::function<QCoro::Task<>()>& step) {
        for (int attempt = 0; attempt < kMaxTries; ++attempt) {
            std::exception_ptr error;
            if (run(step(), error))
                return true;
            if (tracing()) {
                std::fprintf(stderr, "step failed: %s\n", whatOf(error).c_str());
                m_clientTrace->note("step failed: " + whatOf(error));
            }
            ++m_retries;
            pause(20);
        }
        return false;
    }

    // Three dishes of the menu, the i-th order's own choice; the edit adds a fourth.
    std::vector<ProductDto> dishes(int i) {
        std::mt19937 pick(m_seed + static_cast<std::uint32_t>(i));
        std::vector<ProductDto> chosen = m_menu;
        std::shuffle(chosen.begin(), chosen.end(), pick);
        chosen.resize(4);
        return chosen;
    }

    template <class Store> void compose(Store& store, const std::vector<ProductDto>& dishes) {
        store.onMenuDishSelect(dishes[0]);
        store.onMenuDishSelect(dishes[0]);
        store.onMenuDishSelect(dishes[1]);
        store.onMenuDishSelect(dishes[2]);
    }

    // Two of the first dish, one each of the second and third; after the edit, three of the
    // first, one of the second and one of the fourth.
    // The second device makes the second dish two.
    static std::map<std::int64_t, std::int64_t> intendedAfterEdit(const std::vector<ProductDto>& dishes,
                                                                  Variant variant) {
        return {{*dishes[0].id, 3},
                {*dishes[1].id, variant == Variant::SecondDevice ? 2 : 1},
                {*dishes[3].id, 1}};
    }

    // The edit: a dish added, the first line's quantity raised, the third line removed.
    template <class Store> void edit(Store& store, const ProductDto& added) {
        store.onMenuDishSelect(added);
        store.onDishCountChange(1, 0, 0);
        store.onDishCountChange(-1, 2, 0);
    }

    // The created order is on the sim with the lines composed; none when the step did not hold.
    std::optional<std::int64_t> created(Tracked& order, const Holding& composed) {
        const auto found = ordersTagged(m_sim.state(), order.tag);
        if (found.empty()) {
            ++m_missing;
            return std::nullopt;
        }
        if (Holding::of(*found.front()).quantities.empty())
            order.emptyWhenCreated = true;
        order.saved = composed;
        return (*found.front())["id"].get<std::int64_t>();
    }

    template <class Store> bool pay(Store& store, Tracked& order, std::int64_t id) {
        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        m_printed.reset();
        // Each press types what the blocks show as due then: a refused payment may have shown new amounts.
        if (!untilDone([&] {
                blocks = cashBlocks(store);
                return store.onPay(true);
            }))
            return false;
        ++m_payments;
        if (m_printed)
            order.saved = Holding::of(*m_printed);
        const Json* paid = findById(m_sim.state().orders, id);
        if (!paid || (*paid)["paymentStatus"] != "Paid" || (*paid)["orderStatus"] != "Completed")
            ++m_missing;
        return true;
    }

    void pickupRoad(Tracked& order, int i) {
        const auto chosen = dishes(i);
        CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
        std::optional<std::int64_t> id;
        {
            PickupOrderState store(&customers, std::nullopt, services());
            compose(store, chosen);
            store.setClientName(QString::fromStdString(order.tag));
            if (!untilDone([&] { return store.sendOrder({.minutes = 15}); }))
                return;
            id = created(order, Holding::of(store.order()));
            store.dispose();
        }
        if (!id)
            return;
        const auto opened = reopen(*id);
        if (!opened)
            return;
        std::unique_ptr<PickupOrderState> early;
        if (i % 3 == 2)
            early = std::make_unique<PickupOrderState>(&customers, *opened, services());
        PickupOrderState store(&customers, *opened, services());
        edit(store, chosen[3]);
        order.added = *chosen[3].id;
        const auto save = [&] { return store.sendOrder({.minutes = 20, .updateStatus = false}); };
        const Variant variant = variantOf(i);
        if (variant == Variant::LostAnswer) {
            closeAfterLostAnswer(store, save, order, *id, chosen);
            payOnNewTill<PickupOrderState>(customers, order, *id);
            return;
        }
        const std::function<bool(PickupOrderState&)> secondDevice = [this](PickupOrderState& other) {
            other.onDishCountChange(1, 1, 0);
            return untilDone([&] { return other.sendOrder({.minutes = 20, .updateStatus = false}); });
        };
        if (variant == Variant::PayAfterLostSave) {
            payAfterLostSave<PickupOrderState>(store, save, order, *id, chosen, customers, secondDevice);
            return;
        }
        if (variant == Variant::SecondDevice &&
            !changeOnSecondDevice<PickupOrderState>(*id, customers, secondDevice))
            return;
        if (variant == Variant::OutageBeforeEdit)
            outageAfterRead(*id);
        if (!untilDone(save))
            return;
        ++m_edits;
        order.intended = intendedAfterEdit(chosen, variant);
        order.saved = Holding::of(store.order());
        if (variant == Variant::SplitAfterChange) {
            splitAfterChange<PickupOrderState>(store, customers, order, *id, chosen, secondDevice);
            return;
        }
        if (isBoardVariant(variant)) {
            store.dispose();
            stepOnBoardAfterChange<PickupOrderState>(customers, order, *id, variant, i);
            return;
        }
        if (variant == Variant::PayMeetsCancel) {
            payMeetsCancel(store, order, *id);
            return;
        }
        std::unique_ptr<PickupOrderState> stale;
        if (variant == Variant::CancelAfterPaid)
            if (const auto copy = reopen(*id))
                stale = std::make_unique<PickupOrderState>(&customers, *copy, secondDeviceServices());
        payAfterEdit(store, std::move(early), customers, order, *id,
                     variant == Variant::SecondDevice ? 0 : i);
        cancelOnStaleDevice(std::move(stale), order);
    }

    // The editor opens the split and moves one unit of the first dish into a part of its own; a
    // second device raises the second dish before the split is placed. Every unit must end on exactly
    // one order (the second device's on the original) and each order be worth its lines; the original
    // is then paid on a till opened from the board.
    template <class Store>
    void splitAfterChange(Store& editor, CustomerState& customers, Tracked& order, std::int64_t id,
                          const std::vector<ProductDto>& chosen,
                          const std::function<bool(Store&)>& secondDevice) {
        const QVariantMap args = SplitOrderState::dialogArguments(editor, false);
        const auto shown = args["order"].value<OrderPostDto>();
        const auto saved =
            args["tmpOrder"].isValid() ? std::optional(args["tmpOrder"].value<OrderPostDto>()) : std::nullopt;
        editor.dispose();
        const std::string partTag = order.tag + "-part";
        // What the split dialog says when it fails; a refusal that names a way is followed.
        QString said;
        auto splitServices = services();
        splitServices.showLastingError = [&said](const QString& text) { said = text; };
        splitServices.showError = splitServices.showLastingError;
        bool placed = false;
        // The dialog over `copy` with one unit of the first dish moved into a part of its own.
        const auto openSplit = [&](const OrderPostDto& copy, const std::optional<OrderPostDto>& savedCopy) {
            auto split = std::make_unique<SplitOrderState>(
                false, SplitOrderState::isOrderChangedFor(copy, savedCopy), copy, savedCopy, splitServices);
            QObject::connect(split.get(), &SplitOrderState::finished, [&placed] { placed = true; });
            auto* original = split->splitOrders().front();
            const auto lines = original->orderModel().orderProducts.toVector();
            const auto first = std::find_if(lines.begin(), lines.end(), [&](const OrderProductModel& l) {
                return l.productId == *chosen[0].id;
            });
            if (first == lines.end())
                return std::unique_ptr<SplitOrderState>();
            original->onSelectLine(static_cast<int>(first - lines.begin()), true);
            split->onMove(-2);
            split->splitOrders()[1]->onChangeClientName(QString::fromStdString(partTag));
            return split;
        };
        auto split = openSplit(shown, saved);
        if (!split)
            return;
        if (!changeOnSecondDevice<Store>(id, customers, secondDevice))
            return;
        // The dialog shows a failed placement and stays open: staff press again until it finished. When
        // it says to close the split and split again, staff do that on the order as the board shows it.
        for (int attempt = 0; !placed && attempt < kMaxTries; ++attempt) {
            said.clear();
            run(split->onTapPlaceOrder());
            if (placed)
                break;
            ++m_retries;
            if (saysSplitAgain(said)) {
                m_clientTrace->note("split again: " + said.toStdString());
                split.reset();
                const auto again = reopen(id);
                if (!again)
                    return;
                split = openSplit(*again, again);
                if (!split)
                    return;
                ++m_splitsAgain;
            }
            pause(20);
        }
        if (!placed)
            return;
        ++m_splits;
        // The original keeps the second device's unit; the part holds the unit moved.
        order.intended = intendedAfterEdit(chosen, Variant::SecondDevice);
        --order.intended[*chosen[0].id];
        std::map<std::int64_t, std::int64_t> units;
        const auto parts = ordersTagged(m_sim.state(), partTag);
        bool wrong = parts.size() != 1;
        for (const auto& tag : {order.tag, partTag})
            for (const Json* placed : ordersTagged(m_sim.state(), tag)) {
                wrong = wrong || isMismatched(*placed);
                for (const auto& [product, quantity] : Holding::of(*placed).byProduct())
                    units[product] += quantity;
            }
        if (wrong || units != intendedAfterEdit(chosen, Variant::SecondDevice)) {
            ++m_splitsWrong;
            if (tracing())
                for (const auto& tag : {order.tag, partTag})
                    for (const Json* placed : ordersTagged(m_sim.state(), tag))
                        trace(order, *placed);
        }
        payOnNewTill<Store>(customers, order, id);
    }

    // A second device cancels the order just as the editor's Pay (with hand-out) reaches the backend:
    // the payment lands on the cancelled order. The press must stop there, say what was booked, and
    // never hand the order out over the cancel; pressed again, it is refused.
    template <class Store> void payMeetsCancel(Store& store, Tracked& order, std::int64_t id) {
        auto armed = std::make_shared<bool>(true);
        m_sim.beforeHandling = [this, id, armed](const SimRequest& r) {
            if (!*armed || r.method != "PATCH" || r.path != QStringLiteral("/orders/%1").arg(id) ||
                !r.body.contains("orderPaymentMethods"))
                return;
            *armed = false;
            if (Json* cancelled = findById(m_sim.state().orders, id))
                (*cancelled)["orderStatus"] = "Canceled";
        };
        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        bool said = false;
        for (int attempt = 0; attempt < kMaxTries && !said; ++attempt) {
            blocks = cashBlocks(store);
            std::exception_ptr error;
            if (run(store.onPay(true), error))
                break;
            // Stopped on the answer, or, after a try whose answer was lost, refused on the read
            // that shows the cancel: either names the money booked on the cancelled order.
            said = whatOf(error) == "toastMessage.paymentBookedOnEndedOrder" ||
                   whatOf(error) == "toastMessage.orderEndedWithMoney";
            if (!said) {
                ++m_retries;
                pause(20);
            }
        }
        m_sim.beforeHandling = nullptr;
        if (!said)
            return;
        ++m_paysStoppedOnCancel;
        ++m_payments;
        order.cancelled = true;
        order.bookedOnCancel = true;
        // The screen shows the order as the server holds it: the edit's lines with the payment on them.
        order.saved = Holding::of(store.order());
        order.finished = true;
    }

    // A refusal of the split dialog that tells staff to close it and split again.
    static bool saysSplitAgain(const QString& said) {
        for (const char* key :
             {"errors.splitOutcomeUnknown", "errors.splitOutcomeUnknownElsewhere", "errors.splitLinesGone"}) {
            const QString words = translateKey(QString::fromLatin1(key));
            if (!said.isEmpty() && said.startsWith(words.left(words.indexOf(QStringLiteral("{}")))))
                return true;
        }
        return false;
    }

    static bool isBoardVariant(Variant variant) {
        return variant == Variant::BoardStepAfterChange || variant == Variant::DeliveredAfterChange;
    }

    // A second device cancels the order (every other such order) or pays it without handing it out;
    // the board has not heard of it yet and presses Ready or Delivered on its card as it showed the
    // order before. Over a cancelled or a paid order both are refused: the card showed neither. The
    // paid order is then handed out from the board.
    template <class Store>
    void stepOnBoardAfterChange(CustomerState& customers, Tracked& order, std::int64_t id, Variant variant,
                                int i) {
        const auto seen = reopen(id);
        if (!seen)
            return;
        const bool cancel = (i / 12) % 2 == 0;
        {
            Store other(&customers, *seen, secondDeviceServices());
            std::vector<std::unique_ptr<PaymentValidationState>> blocks;
            const bool changed = cancel ? untilDone([&] { return other.cancelOrder(); }) : untilDone([&] {
                blocks = cashBlocks(other);
                return other.onPay(false);
            });
            if (!changed)
                return;
            if (!cancel) {
                ++m_payments;
                order.saved = Holding::of(other.order());
            }
            other.dispose();
        }
        const bool delivered = variant == Variant::DeliveredAfterChange;
        const auto pressed = pressOnBoard(*seen, delivered ? ButtonStatus::DELIVERED : ButtonStatus::READY);
        if (pressed == Pressed::Failed)
            return;
        ++(pressed == Pressed::Refused ? m_boardStepsRefused : m_boardStepsSent);
        if (cancel) {
            order.cancelled = true;
            order.finished = true;
            return;
        }
        const auto paid = reopen(id);
        if (paid && pressOnBoard(*paid, ButtonStatus::PICKED_UP) == Pressed::Sent)
            order.finished = true;
    }

    enum class Pressed { Sent, Refused, Failed };
    // Presses `action` on the board's card showing `seen` (put back on the board when it heard of a
    // change meanwhile, as a board the hub reaches late still shows it), again while requests fail.
    Pressed pressOnBoard(const OrderPostDto& seen, ButtonStatus action) {
        auto& board = ServiceLocator::instance().get<OrdersState>();
        const std::int64_t id = *seen.id;
        const auto loading = [&] {
            const auto& ids = board.loadingOrderIds();
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        for (int attempt = 0; attempt < kMaxTries; ++attempt) {
            m_boardError.reset();
            if (action == ButtonStatus::DELIVERED) {
                run(board.onOrderDelivered(seen));
            } else {
                board.addOrReplaceOrder(seen);
                board.changeOrderStatus(seen, action);
                for (int waited = 0; loading() && waited < 10000; waited += 10)
                    pause(10);
            }
            if (!m_boardError)
                return Pressed::Sent;
            for (const char* refusal :
                 {"toastMessage.orderEndedElsewhere", "toastMessage.orderPaidElsewhere"})
                // A lasting refusal goes on to name its order.
                if (m_boardError->startsWith(translateKey(QString::fromLatin1(refusal))))
                    return Pressed::Refused;
            m_clientTrace->note("board step failed: " + m_boardError->toStdString());
            ++m_retries;
            pause(20);
        }
        return Pressed::Failed;
    }

    // The edit's one press loses its answer (after the sim applied it) and staff close the screen
    // after its error; the board's fetch of the changed order fails.
    template <class Store>
    void closeAfterLostAnswer(Store& editor, const std::function<QCoro::Task<>()>& save, Tracked& order,
                              std::int64_t id, const std::vector<ProductDto>& chosen) {
        const QString path = QStringLiteral("/orders/%1").arg(id);
        m_sim.injectFault("GET", path, RestServer::Fault::Reply, SimReply::message(503, "busy"));
        loseOneAnswer(save, path);
        editor.dispose();
        ++m_edits;
        order.intended = intendedAfterEdit(chosen, Variant::LostAnswer);
    }

    // The backend goes down as it answers the order's read before the edit (the check that the order
    // is still open) and is back while the client waits for its connection; the edit, refused, goes
    // out again then, is applied and loses its answer.
    void outageAfterRead(std::int64_t id) {
        const QString path = QStringLiteral("/orders/%1").arg(id);
        m_outage->arm(path, [this, path] {
            const quint16 port = m_sim.port();
            m_sim.stop();
            m_connectivity.setOnline(false);
            QTimer::singleShot(kOutage, &m_sim, [this, path, port] {
                m_sim.start(port);
                m_sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
                m_connectivity.setOnline(true);
            });
        });
    }

    // The save's press that reaches the sim is applied there and loses its answer. A press refused
    // before it reached the server (the sim down after an earlier fault) said so, and staff press
    // again until one reached it.
    void loseOneAnswer(const std::function<QCoro::Task<>()>& save, const QString& path) {
        m_sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
        const auto reached = [&] { return requestsTo("PATCH", path); };
        const auto before = reached();
        for (int attempt = 0; attempt < kMaxTries && reached() == before; ++attempt) {
            std::exception_ptr error;
            if (!run(save(), error) && tracing()) {
                std::fprintf(stderr, "edit press failed: %s\n", whatOf(error).c_str());
                m_clientTrace->note("edit press failed: " + whatOf(error));
            }
            if (reached() == before)
                pause(20);
        }
    }

    // The edit's press loses its answer; a second device changes a line; the editor's Pay, typed
    // for the amount it showed, is checked against the order it would be booked on.
    template <class Store>
    void payAfterLostSave(Store& editor, const std::function<QCoro::Task<>()>& save, Tracked& order,
                          std::int64_t id, const std::vector<ProductDto>& chosen, CustomerState& customers,
                          const std::function<bool(Store&)>& secondDevice) {
        loseOneAnswer(save, QStringLiteral("/orders/%1").arg(id));
        ++m_edits;
        order.intended = intendedAfterEdit(chosen, Variant::LostAnswer);
        if (!changeOnSecondDevice<Store>(id, customers, secondDevice))
            return;
        order.intended = intendedAfterEdit(chosen, Variant::SecondDevice);
        order.finished = pay(editor, order, id);
        editor.dispose();
    }

    // How many requests with `method` to `path` reached the sim.
    int requestsTo(const QByteArray& method, const QString& path) {
        const auto entries = m_sim.journal().entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.method == method && entry.path().endsWith(path);
        }));
    }

    // A till opened from the board pays.
    template <class Store> void payOnNewTill(CustomerState& customers, Tracked& order, std::int64_t id) {
        const auto listed = reopen(id);
        if (!listed)
            return;
        Store till(&customers, *listed, services());
        order.finished = pay(till, order, id);
        till.dispose();
    }

    // A second device opens the order and changes its lines through `change`: whether it saved.
    template <class Store>
    bool changeOnSecondDevice(std::int64_t id, CustomerState& customers,
                              const std::function<bool(Store&)>& change) {
        const auto copy = reopen(id);
        if (!copy)
            return false;
        Store other(&customers, *copy, secondDeviceServices());
        const bool saved = change(other);
        other.dispose();
        return saved;
    }

    // A second device opened the order before it was paid and presses Cancel after it was paid and
    // completed: the press is refused (pressed again while requests fail), the order stays paid.
    template <class Store> void cancelOnStaleDevice(std::unique_ptr<Store> stale, const Tracked& order) {
        if (!stale || !order.finished)
            return;
        for (int attempt = 0; attempt < kMaxTries; ++attempt) {
            std::exception_ptr error;
            if (run(stale->cancelOrder(), error))
                break;
            try {
                std::rethrow_exception(error);
            } catch (const OrderStepRefused& refused) {
                if (std::string(refused.what()) != "errors.changeOutcomeUnknown") {
                    ++m_staleCancelsRefused;
                    break;
                }
            } catch (...) {
            }
            ++m_retries;
            pause(20);
        }
        stale->dispose();
    }

    // The i-th order is paid on the screen that edited it, on the screen opened before the edit
    // (`early`), or on a new screen opened from the board at once.
    template <class Store>
    void payAfterEdit(Store& editor, std::unique_ptr<Store> early, CustomerState& customers, Tracked& order,
                      std::int64_t id, int i) {
        if (i % 3 == 0) {
            order.finished = pay(editor, order, id);
            editor.dispose();
            return;
        }
        editor.dispose();
        std::unique_ptr<Store> till = std::move(early);
        if (!till) {
            const auto again = reopen(id);
            if (!again)
                return;
            till = std::make_unique<Store>(&customers, *again, services());
        }
        order.finished = pay(*till, order, id);
        till->dispose();
    }

    void quickRoad(Tracked& order, int i) {
        const auto chosen = dishes(i);
        CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
        QuickOrderState store(&customers, std::nullopt, services());
        compose(store, chosen);
        store.setClientName(QString::fromStdString(order.tag));
        if (!untilDone([&] { return store.onReadyPressed(); }))
            return;
        const auto id = created(order, Holding::of(store.order()));
        if (!id)
            return;
        std::unique_ptr<QuickOrderState> early;
        if (i % 3 == 2) {
            const auto listed = reopen(*id);
            if (!listed)
                return;
            early = std::make_unique<QuickOrderState>(&customers, *listed, services());
        }
        // Back opens the saved lines; Ready sends the edit.
        if (!untilDone([&] { return store.onReadyPressed(); }))
            return;
        edit(store, chosen[3]);
        order.added = *chosen[3].id;
        const auto save = [&] { return store.onReadyPressed(); };
        const Variant variant = variantOf(i);
        if (variant == Variant::LostAnswer) {
            closeAfterLostAnswer(store, save, order, *id, chosen);
            payOnNewTill<QuickOrderState>(customers, order, *id);
            return;
        }
        // Back opens the saved lines; Ready sends the change.
        const std::function<bool(QuickOrderState&)> secondDevice = [this](QuickOrderState& other) {
            if (!untilDone([&] { return other.onReadyPressed(); }))
                return false;
            other.onDishCountChange(1, 1, 0);
            return untilDone([&] { return other.onReadyPressed(); });
        };
        if (variant == Variant::PayAfterLostSave) {
            payAfterLostSave<QuickOrderState>(store, save, order, *id, chosen, customers, secondDevice);
            return;
        }
        if (variant == Variant::SecondDevice &&
            !changeOnSecondDevice<QuickOrderState>(*id, customers, secondDevice))
            return;
        if (variant == Variant::OutageBeforeEdit)
            outageAfterRead(*id);
        if (!untilDone(save))
            return;
        ++m_edits;
        order.intended = intendedAfterEdit(chosen, variant);
        order.saved = Holding::of(store.order());
        if (variant == Variant::PayMeetsCancel) {
            payMeetsCancel(store, order, *id);
            return;
        }
        std::unique_ptr<PickupOrderState> stale;
        if (variant == Variant::CancelAfterPaid)
            if (const auto copy = reopen(*id))
                stale = std::make_unique<PickupOrderState>(&customers, *copy, secondDeviceServices());
        payAfterEdit(store, std::move(early), customers, order, *id,
                     variant == Variant::SecondDevice ? 0 : i);
        cancelOnStaleDevice(std::move(stale), order);
    }

    // Staff open the order from the board; a fetch that fails is tried again.
    std::optional<OrderPostDto> reopen(std::int64_t id) {
        for (int attempt = 0; attempt < kMaxTries; ++attempt) {
            if (auto listed = ServiceLocator::instance().get<OrdersState>().findOrder(id))
                return listed;
            std::exception_ptr error;
            if (auto fetched = run(OrdersRepository::getOrderById(id), error))
                return fetched;
            ++m_retries;
            pause(20);
        }
        return std::nullopt;
    }

    int m_orders;
    Road m_road;
    std::uint32_t m_seed;
    QTemporaryDir m_dir;
    RestServer m_sim;
    SimHub m_hub;
    ManualConnectivitySource m_connectivity{true};
    ApiClient m_client;
    std::shared_ptr<ClientTrace> m_clientTrace = std::make_shared<ClientTrace>();
    std::shared_ptr<OutageAfterRead> m_outage = std::make_shared<OutageAfterRead>();
    std::vector<ProductDto> m_menu;
    std::vector<Tracked> m_tracked;
    std::optional<OrderPostDto> m_printed;
    int m_missing = 0;
    int m_edits = 0;
    int m_payments = 0;
    int m_retries = 0;
    int m_staleCancelsRefused = 0;
    std::optional<QString> m_boardError;
    int m_boardStepsRefused = 0;
    int m_boardStepsSent = 0;
    int m_splits = 0;
    // Splits closed and split again as their dialog said.
    int m_splitsAgain = 0;
    int m_splitsWrong = 0;
    int m_paysStoppedOnCancel = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-fault-run-bus");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s N [pickup|quick] [seed]\n", argv[0]);
        return 2;
    }
    const int orders = std::atoi(argv[1]);
    Road road = Road::Pickup;
    std::optional<std::uint32_t> seed;
    for (int a = 2; a < argc; ++a) {
        if (std::strcmp(argv[a], "quick") == 0)
            road = Road::Quick;
        else if (std::strcmp(argv[a], "pickup") != 0)
            seed = static_cast<std::uint32_t>(std::strtoul(argv[a], nullptr, 10));
    }
    FaultRun faultRun(orders, road, seed.value_or(std::random_device{}()));
    if (!faultRun.setUp()) {
        std::fprintf(stderr, "the sim, the session or the menu did not start\n");
        return 2;
    }
    faultRun.runAll();
    return faultRun.report();
}
