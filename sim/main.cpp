#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "rest/history_seed.h"
#include "rest/order_seed.h"
#include "rest/rest_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

// The local backend for demos: `quorvel_sim --port N`, on 127.0.0.1 only. The
// REST API and the real-time hub share the port, as on the real backend.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_sim"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8080)."),
                      QStringLiteral("port"), QStringLiteral("8080")});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "quorvel_sim: --port needs a number from 1 to 65535\n");
        return 2;
    }
    RestServer rest;
    if (!rest.start(static_cast<quint16>(port))) {
        std::fprintf(stderr, "quorvel_sim: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    SimHub hub;
    hub.attach(&rest);
    // The hub takes the access tokens that the REST side issued and still honours.
    hub.setTokenValidator(
        [&rest](const QString& token) { return rest.state().userForAccessToken(token.toStdString()) != 0; });
    forwardHubEvents(rest.state(), hub);
    // The demo board: open orders in every section, and a web-shop order
    // arriving from another device every few minutes.
    seedDemoOrders(rest.state());
    seedDemoHistory(rest.state());
    QTimer webShop;
    QObject::connect(&webShop, &QTimer::timeout, [&rest] { announceWebShopOrder(rest.state()); });
    webShop.start(std::chrono::minutes(3));

    std::printf("quorvel_sim: REST on %s, hub on %s\n", qPrintable(rest.apiUrl()),
                qPrintable(hub.url().toString()));
    std::fflush(stdout);
    return app.exec();
}
