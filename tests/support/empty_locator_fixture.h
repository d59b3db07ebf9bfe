#pragma once

#include "hooks/connectivity_state.h"
#include "providers/service_locator.h"
#include "support/preferences_fixture.h"

// Fresh preferences, an empty service locator, and a connectivity monitor that always reports
// Wi-Fi, so that registering the stores touches no real network interface.
class EmptyLocatorFixture : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        ServiceLocator::instance().reset();
        savedFactory = ConnectivityMonitor::factory();
        ConnectivityMonitor::factory() = [] { return std::make_unique<StaticMonitor>(); };
    }
    void TearDown() override {
        ServiceLocator::instance().reset();
        ConnectivityMonitor::factory() = savedFactory;
        PreferencesFixture::TearDown();
    }

private:
    class StaticMonitor : public ConnectivityMonitor {
    public:
        QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override {
            co_return {ConnectivityResult::wifi};
        }
    };
    ConnectivityMonitor::Factory savedFactory;
};
