#pragma once

// The customer components in Qt Quick tests: the sim's demo customers as the catalogue's first
// page, in a menu store registered where the components look for it while these tests run, and
// page customer stores over it.
#include "providers/service_locator.h"
#include "rest/sim_state.h"
#include "store/customer_state/customer_state.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

class CustomersTestSupport : public QObject {
    Q_OBJECT
public:
    // The first 20 demo customers (of 45) as the shared list.
    Q_INVOKABLE void loadCatalogue() {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<MenuState>()) {
            m_ownMenu = new MenuState(MenuServices{});
            locator.registerSingleton<MenuState>(m_ownMenu);
        }
        SimState sim;
        seedDemoBranch(sim);
        std::vector<CustomerUserModel> customers;
        for (std::size_t i = 0; i < 20; ++i)
            customers.push_back(recordFromJson<CustomerUserModel>(sim.customers[i]));
        Meta meta;
        meta.page = 1;
        meta.itemsCount = 45;
        auto& menu = locator.get<MenuState>();
        menu.setCustomersMeta(meta);
        menu.setCustomersList(std::move(customers));
    }
    Q_INVOKABLE void dropCatalogue() {
        if (m_ownMenu)
            ServiceLocator::instance().unregister<MenuState>(m_ownMenu);
        m_ownMenu = nullptr;
    }
    // A page's customer store: on an order with the demo customer of this id, or none (-1).
    Q_INVOKABLE CustomerState* pageCustomerState(int customerId) {
        std::optional<CustomerUserModel> customer;
        if (customerId > 0) {
            SimState sim;
            seedDemoBranch(sim);
            customer = recordFromJson<CustomerUserModel>(*findById(sim.customers, customerId));
        }
        auto* state = new CustomerState(std::nullopt, customer, &ServiceLocator::instance().get<MenuState>(),
                                        [](const QString&) {});
        QQmlEngine::setObjectOwnership(state, QQmlEngine::JavaScriptOwnership);
        return state;
    }

    // A new pick-up order with the demo customer of this id selected, as the new-order screen
    // holds it (its requests go to whichever backend the test started).
    Q_INVOKABLE QObject* newOrderWithCustomer(int customerId) {
        SimState sim;
        seedDemoBranch(sim);
        auto* order = new NewOrderState(std::nullopt, OrderType::PickUp);
        order->setSelectedCustomer(recordFromJson<CustomerUserModel>(*findById(sim.customers, customerId)));
        QQmlEngine::setObjectOwnership(order, QQmlEngine::JavaScriptOwnership);
        return order;
    }

private:
    QPointer<MenuState> m_ownMenu;
};
