// The pickup road under faults: N pickup orders created (with their status
// and payment-status requests), reopened, paid and handed out by the real
// pickup order store, orders store and hub client against the sim, whose
// fault plan fails a share of the order requests (401 before handling, a
// connection dropped before or after handling, an answer after the client's
// time-out). Every error is retried as staff would. Afterwards the sim is
// counted: no tag may have two orders, every finished tag one order Paid and
// Completed, and every step reported done its effect.
//
// Usage: pickup_fault_run N [seed]. The last line is
// "orders=N duplicates=D lost=L missing=M"; the exit code is 0 when all three are 0.

#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/repositories/orders_repository.h"
#include "http/storage_token_provider.h"
#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "rest/rest_server.h"
#include "store/auth/auth_state.h"
#include "store/customer_state/customer_state.h"
#include "store/device_info/device_info_state.h"
#include "store/orders/orders_state.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/socket/socket_state.h"
#include "utils/secure_token_store.h"
#include "utils/storage_utils.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <map>
#include <random>

namespace {

// The client's time-out and the waits of the order core, scaled down.
constexpr std::chrono::milliseconds kClientTimeout{250};
constexpr std::chrono::milliseconds kLateBy{400};
constexpr double kFaultRate = 0.12;
constexpr int kMaxTries = 60;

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

bool run(QCoro::Task<> task) {
    std::exception_ptr error;
    auto wrapped = [](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await t;
        co_return true;
    };
    return run(wrapped(std::move(task)), error).has_value();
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

class FaultRun {
public:
    FaultRun(int orders, std::uint32_t seed) : m_orders(orders), m_seed(seed) {}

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
        installInterceptors(
            m_client, &m_connectivity,
            [this] {
                return ApiUrls{m_sim.apiUrl(), m_sim.altUrl()};
            },
            std::make_shared<StorageTokenProvider>(), [] {}, std::chrono::milliseconds(300));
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
        board.makeSoundPlayer = [](QString, bool) -> QCoro::Task<std::unique_ptr<SoundPlayer>> {
            throw std::runtime_error("no sound in the fault run");
        };
        locator.unregister(&locator.get<OrdersState>());
        locator.registerSingleton<OrdersState>(new OrdersState(board));
        run(locator.get<DeviceInfoState>().initDevice());
        run(locator.get<OrdersState>().initState());
        OrderCreation::reloadAfter = std::chrono::milliseconds(300);
        // The plan goes on once the session stands: only the pickup road meets faults.
        m_sim.setFaultPlan(FaultPlan(m_seed, kFaultRate, kLateBy));
        return true;
    }

    void runAll() {
        for (int i = 0; i < m_orders; ++i)
            road("fault-run-" + std::to_string(m_seed) + "-" + std::to_string(i));
    }

    int report() {
        int duplicates = 0;
        int lost = 0;
        for (const auto& tag : m_finished) {
            const auto found = ordersTagged(m_sim.state(), tag);
            if (found.size() > 1)
                ++duplicates;
            if (found.empty() || (*found.front())["paymentStatus"] != "Paid" ||
                (*found.front())["orderStatus"] != "Completed")
                ++lost;
        }
        for (const auto& tag : m_unfinished)
            if (ordersTagged(m_sim.state(), tag).size() > 1)
                ++duplicates;
        const auto& plan = *m_sim.faultPlan();
        std::printf("seed=%u\n", plan.seed());
        for (int k = 0; k < FaultPlan::kindCount; ++k)
            std::printf("hits %s=%d\n", FaultPlan::name(static_cast<FaultPlan::Kind>(k)),
                        plan.hits(static_cast<FaultPlan::Kind>(k)));
        std::printf("retries=%d unfinished=%zu\n", m_retries, m_unfinished.size());
        std::printf("orders=%d duplicates=%d lost=%d missing=%d\n", m_orders, duplicates, lost, m_missing);
        std::fflush(stdout);
        return duplicates == 0 && lost == 0 && m_missing == 0 && m_unfinished.empty() ? 0 : 1;
    }

private:
    OrderStoreServices services() {
        auto s = OrderStoreServices::defaultServices();
        // The desk's session is not what this run is about.
        s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(1); };
        s.closeScreen = [] {};
        s.popToDashboard = [] {};
        s.showError = [](const QString&) {};
        s.printCheck = [](const OrderPostDto&, bool, bool, bool) {};
        s.printerOpenDrawer = [] {};
        s.companionOpenDrawer = [] {};
        return s;
    }

    // Runs a step until it reports done, as staff press the button again.
    bool untilDone(const std::function<QCoro::Task<>()>& step) {
        for (int attempt = 0; attempt < kMaxTries; ++attempt) {
            if (run(step()))
                return true;
            ++m_retries;
            pause(20);
        }
        return false;
    }

    void road(const std::string& tag) {
        CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
        std::optional<std::int64_t> id;
        {
            PickupOrderState store(&customers, std::nullopt, services());
            store.onMenuDishSelect(product(1));
            store.onMenuDishSelect(product(4));
            store.setClientName(QString::fromStdString(tag));
            if (!untilDone([&] { return store.sendOrder({.minutes = 15}); })) {
                m_unfinished.push_back(tag);
                return;
            }
            const auto created = ordersTagged(m_sim.state(), tag);
            if (created.empty() || (*created.front())["orderStatus"] != "InPreparation" ||
                (*created.front())["paymentStatus"] != "UnPaid") {
                ++m_missing;
                return;
            }
            id = (*created.front())["id"].get<std::int64_t>();
            store.dispose();
        }
        const auto opened = reopen(*id);
        if (!opened) {
            m_unfinished.push_back(tag);
            return;
        }
        PickupOrderState store(&customers, *opened, services());
        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        for (const auto& [key, due] : store.priceListByFiscals()) {
            auto block = std::make_unique<PaymentValidationState>(key, store.order(), store.toPay(key));
            PaymentValidationState::EnteredAmounts typed;
            for (const auto& method : store.paymentMethods())
                typed.emplace_back(EnteredAmount{method, key, false},
                                   method.name == "Cash" ? store.toPay(key) : Decimal(0));
            block->setEnteredAmount(std::move(typed));
            store.addPaymentBlock(block.get());
            blocks.push_back(std::move(block));
        }
        if (!untilDone([&] { return store.onPay(true); })) {
            m_unfinished.push_back(tag);
            return;
        }
        m_finished.push_back(tag);
        const Json* paid = findById(m_sim.state().orders, *id);
        if (!paid || (*paid)["paymentStatus"] != "Paid" || (*paid)["orderStatus"] != "Completed")
            ++m_missing;
        store.dispose();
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

    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(m_sim.state().products, id));
    }

    int m_orders;
    std::uint32_t m_seed;
    QTemporaryDir m_dir;
    RestServer m_sim;
    SimHub m_hub;
    ManualConnectivitySource m_connectivity{true};
    ApiClient m_client;
    std::vector<std::string> m_finished;
    std::vector<std::string> m_unfinished;
    int m_missing = 0;
    int m_retries = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-fault-run-bus");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s N [seed]\n", argv[0]);
        return 2;
    }
    const int orders = std::atoi(argv[1]);
    const std::uint32_t seed =
        argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    FaultRun faultRun(orders, seed);
    if (!faultRun.setUp()) {
        std::fprintf(stderr, "the sim or the session did not start\n");
        return 2;
    }
    faultRun.runAll();
    return faultRun.report();
}
