/*
 * Sets up a signed-in session in which changes to the sim's state travel through a hub to the
 * stores under test. The hub starts first because the socket's configuration needs its address;
 * the socket, menu and options stores then go into the service locator. Loading is left to the
 * tests, and one that follows changes waits with subscribed() before it makes them.
 */
#pragma once

#include "hub/hub_event_forwarding.h"
#include "integration/http/http_fixture.h"
#include "integration/socket/hub_test_support.h"
#include "providers/service_locator.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"
#include "store/socket/socket_state.h"

// The menu and options stores with the application's repositories and hub
// subscription, against the sim's REST backend and hub.
class MenuAgainstSim : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        signIn();
        hub = hubtest::startHub();
        forwardHubEvents(sim.state(), *hub);
        ServiceLocator::instance().registerSingleton<SocketState>(new SocketState(
            SocketStateConfig{hub->url(), hubtest::fixedToken(hubtest::token), hubtest::scaledTimings()}));
        Json branchJson = sim.state().branch;
        // The sim keeps the payment methods apart from the branch, so they are joined before the
        // record is read.
        branchJson["paymentMethods"] = sim.state().paymentMethods;
        const BranchModel branch = recordFromJson<BranchModel>(branchJson);
        auto services = MenuServices::fromApplication();
        // Captured by value: branch is a local of SetUp, and the stores keep running after it
        // returns.
        services.currentBranch = [branch] { return branch; };
        menu = new MenuState(services);
        ServiceLocator::instance().registerSingleton<MenuState>(menu);
        auto optionServices = OptionsServices::fromApplication();
        optionServices.currentBranch = [branch] { return branch; };
        options = new OptionsState(optionServices);
        ServiceLocator::instance().registerSingleton<OptionsState>(options);
    }
    void TearDown() override {
        // The locator is cleared while the HTTP side is still up; hub, a member, outlives both.
        ServiceLocator::instance().reset();
        HttpFixture::TearDown();
    }

    bool subscribed(const char* method) {
        auto& socket = ServiceLocator::instance().get<SocketState>();
        return waitUntil([&] {
            return hub->clientCount() == 1 && socket.connection() &&
                   socket.connection()->hasHandlers(QString::fromLatin1(method));
        });
    }
    // Looks once without waiting, so callers poll it through waitUntil.
    bool listed(std::int64_t categoryId) const {
        const auto& categories = menu->categories();
        return std::any_of(categories.begin(), categories.end(),
                           [&](const auto& c) { return c.id == categoryId; });
    }

    std::unique_ptr<SimHub> hub;
    MenuState* menu = nullptr;
    OptionsState* options = nullptr;
};
