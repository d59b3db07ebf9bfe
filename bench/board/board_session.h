/*
 * Brings up one signed-in window per Session and gives benchmarks the means to fill its board and
 * wait on it. start() has to succeed before showBoard(), which replaces the sim's orders and has
 * the stores refetch them; stop() signs out so that another Session can follow in the same
 * process. The service locator, API client, router and translations are shared by the whole
 * process, so Sessions run one after another, not side by side.
 */
#pragma once

// The whole application in a window with the real stores against the sim on loopback, signed in
// as the demo's manager with the cash desk open: what the board benchmarks start from.

#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/storage_token_provider.h"
#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "providers/flavor_service.h"
#include "providers/installation_settings.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "rest/rest_server.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/orders/orders_state.h"
#include "store/settings/settings_state.h"
#include "store/socket/socket_state.h"
#include "themes/theme_state.h"
#include "utils/storage_utils.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

// Polls done() between passes of the event loop, so replies, timers and signals keep arriving
// while the caller waits. The condition is tested before the clock, so one that already holds
// succeeds whatever the timeout. A long-running handler can overrun the limit, since the clock is
// read only between passes.
template <class Condition> bool spinUntil(Condition done, int timeoutMs = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Depth-first search that returns the first visible match. A hidden item of that name is passed
// over, but its children are still searched.
inline QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Members are destroyed in reverse order: the view goes before the connectivity source, hub and
// sim, and the settings directory goes last.
struct Session {
    QTemporaryDir dir;
    RestServer sim;
    SimHub hub;
    ManualConnectivitySource connectivity{true};
    std::unique_ptr<QQuickView> view;

    bool start() {
        // An address that leads nowhere keeps the run off the desktop's own session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-bench-bus");
        // Preferences and tokens go to the temporary directory, so this has to precede the first
        // storage access below.
        StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
        if (sim.start() == 0)
            return false;
        hub.attach(&sim);
        hub.setTokenValidator([this](const QString& token) {
            return sim.state().userForAccessToken(token.toStdString()) != 0;
        });
        forwardHubEvents(sim.state(), hub);
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<FlavorService>()) {
            InstallationSettings installation;
            installation.printerToken = "bench";
            installation.backendScheme = "http";
            installation.backendHost = QStringLiteral("127.0.0.1:%1").arg(hub.url().port()).toStdString();
            locator.registerSingleton<FlavorService>(new FlavorService(installation));
        }
        auto& client = ApiClient::instance();
        // The interceptors installed next hold pointers into this Session, so those of an earlier
        // one are dropped first.
        client.clearInterceptors();
        installInterceptors(
            client, &connectivity,
            [this] {
                return ApiUrls{sim.apiUrl(), sim.altUrl()};
            },
            std::make_shared<StorageTokenProvider>(), [&client] { emit client.signOutRequested(); });
        // A second session in one process starts from fresh per-user stores.
        if (locator.isRegistered<AuthState>())
            reRegisterStores();
        else
            registerStores();
        auto& settings = locator.get<SettingsState>();
        // waitFor runs a nested event loop until the coroutine ends, so the settings are loaded
        // before the theme starts following them.
        QCoro::waitFor(settings.init());
        ThemeState::instance().followSettings(&settings);
        TranslationService::instance().init(QLocale(QStringLiteral("en_US")));

        // Signs in without the login page by storing tokens the sim issued. The user id stored
        // with them must be the one they were issued for.
        const auto tokens = sim.state().issueTokens(1);
        QCoro::waitFor(StorageUtils::setMainAccessToken(QString::fromStdString(tokens.accessToken)));
        QCoro::waitFor(StorageUtils::setMainRefreshToken(QString::fromStdString(tokens.refreshToken)));
        StorageUtils::setUserId(1);
        auto& auth = locator.get<AuthState>();
        QCoro::waitFor(auth.getCurrentUserBranch(true));
        router().reset();
        if (!router().replaceAll(DashboardRoute()))
            return false;
        view = std::make_unique<QQuickView>();
        // The import path and the translations' engine are set before setSource, which loads a qrc
        // file synchronously; that is why status() can be checked right after it.
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        TranslationService::instance().setEngine(view->engine());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(1280, 720);
        view->setSource(QUrl(QStringLiteral("qrc:/Quorvel/MyApp.qml")));
        if (view->status() != QQuickView::Ready)
            return false;
        view->show();
        return spinUntil([&] {
            return locator.get<CashDeskState>().isCashDeskOpened() &&
                   findItem(view->rootObject(), "ordersBoardView");
        });
    }

    OrdersState& orders() { return ServiceLocator::instance().get<OrdersState>(); }
    int listed() {
        int total = 0;
        for (auto section :
             {OrdersState::Section::New, OrdersState::Section::Scheduled, OrdersState::Section::InPrep,
              OrdersState::Section::Ready, OrdersState::Section::Delivery})
            total += orders().model(section)->count();
        return total;
    }
    // Puts these orders into the sim and waits until the board lists them and has drawn them.
    bool showBoard(Json orderList) {
        // Read before orderList is moved from.
        const int wanted = static_cast<int>(orderList.size());
        sim.state().orders = std::move(orderList);
        orders().getAllOrders(true, false);
        // An order that belongs to none of the five sections is not counted by listed(), so
        // passing one makes this wait time out.
        if (!spinUntil([&] { return !orders().hasLoading() && listed() == wanted; }))
            return false;
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return true;
    }

    void stop() {
        // The window goes first, so no QML is still bound to the stores while signing out changes
        // them.
        view.reset();
        ServiceLocator::instance().get<AuthState>().signOut();
        spinUntil([] { return router().topRouteName() == QStringLiteral("InitialRoute"); }, 5000);
        router().reset();
    }
};
