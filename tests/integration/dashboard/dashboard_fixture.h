/*
 * Puts the sim, its hub and the flavor service in place before each test, so that a store reaches
 * one server for both its requests and its events. Tests call signIn() before they start a store:
 * it sets the tokens, the user id and the current branch. Those that depend on events then poll
 * hubConnected() until the hub has its client.
 */
#pragma once

#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "integration/session/session_fixture.h"
#include "providers/flavor_service.h"
#include "providers/installation_settings.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/service_status/service_status_state.h"
#include "store/socket/socket_state.h"

// A signed-in session against the sim with its hub on the same port, where
// the registered hub store finds it: the manager (user 1) of the demo branch.
class DashboardFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        hub.attach(&sim);
        hub.setTokenValidator([this](const QString& token) {
            return sim.state().userForAccessToken(token.toStdString()) != 0;
        });
        forwardHubEvents(sim.state(), hub);
        InstallationSettings installation;
        installation.printerToken = "dashboard-tests";
        installation.backendScheme = "http";
        installation.backendHost = QStringLiteral("127.0.0.1:%1").arg(sim.port()).toStdString();
        ServiceLocator::instance().registerSingleton<FlavorService>(new FlavorService(installation));
    }

    void signIn() {
        storeTokensOf(1);
        StorageUtils::setUserId(1);
        waitForTask(auth().getCurrentUserBranch());
    }

    template <class Store> Store& store() { return ServiceLocator::instance().get<Store>(); }

    // Asks both ends: the client must report Connected and the hub must count a client. A null
    // connection gives false, so this can be polled.
    bool hubConnected() {
        auto* connection = store<SocketState>().connection();
        return connection && connection->state() == HubConnection::State::Connected && hub.clientCount() > 0;
    }

    SimHub hub;
};
