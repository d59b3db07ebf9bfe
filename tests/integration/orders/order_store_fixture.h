#pragma once

#include "integration/http/http_fixture.h"
#include "integration/orders/sim_order_json.h"
#include "support/cash_blocks.h"

#include "http/repositories/orders_repository.h"
#include "models/socket/socket_event_dto.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_store_services.h"
#include "store/order_store/order_write_gate.h"
#include "store/order_store/payable_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The order stores against the sim: the session's branch, user and desk as
// the sim seeds them, and a stand-in board that records what the stores ask
// of it. With `hubOn` the sim's order-created events of this device reach the
// stores as the board reports them.
class OrderStoreFixture : public HttpFixture {
protected:
    struct PrintJob {
        OrderPostDto order;
        bool customer;
        bool drawer;
        bool kitchen;
    };
    struct StatusStep {
        std::int64_t orderId;
        ButtonStatus step;
    };

    void SetUp() override {
        HttpFixture::SetUp();
        signIn();
        OrderCreation::forgetKnown();
        OrderEdit::forgetUnanswered();
        OrderWriteGate::forgetOwnSteps();
        MoneyWords::forgetSaid();
        // A press after a lost answer reads back at once; the wait before it has tests of its own.
        OrderEdit::readBackAfter = std::chrono::milliseconds(0);
        OrdersRepository::setDeviceIdSource([] { return QStringLiteral("terminal-1"); });
        sim.state().hubEvents = [this](const SocketEventDto& event) {
            if (!hubOn || event.type != enumName(SocketEvents::ORDER_CREATED) ||
                event.uniqueId != std::string("terminal-1"))
                return;
            const Json* order = findById(sim.state().orders, event.id);
            if (!order)
                return;
            const auto record = recordFromJson<OrderPostDto>(*order);
            for (const auto& [context, handler] : createdHandlers)
                if (context)
                    handler(record);
        };
    }
    void TearDown() override {
        sim.state().hubEvents = nullptr;
        OrderEdit::readBackAfter = keptReadBackAfter;
        OrdersRepository::setDeviceIdSource(nullptr);
        HttpFixture::TearDown();
    }

    BranchModel branch() {
        Json json = sim.state().branch;
        json["tables"] = sim.state().tables;
        json["deliveryZones"] = sim.state().deliveryZones;
        json["paymentMethods"] = sim.state().paymentMethods;
        return recordFromJson<BranchModel>(json);
    }

    OrderStoreServices services() {
        OrderStoreServices s;
        const BranchModel current = branch();
        s.currentBranch = [current] { return std::optional(current); };
        s.currentUser = [this] {
            return std::optional(recordFromJson<UserModel>(sim.state().publicUser(1)));
        };
        s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(1); };
        s.subscribeOrderUpdates = [this](QObject* context, OrderStoreServices::OrderHandler handler) {
            updateHandlers.emplace_back(context, handler);
            return QMetaObject::Connection();
        };
        s.subscribeCreatedOnThisDevice = [this](QObject* context, OrderStoreServices::OrderHandler handler) {
            createdHandlers.emplace_back(context, handler);
            return QMetaObject::Connection();
        };
        s.changeOrderStatus = [this](const OrderPostDto& o, ButtonStatus step) {
            statusSteps.push_back({o.id.value_or(0), step});
        };
        s.removeOrder = [this](std::int64_t id, OrderStatus) { removed.push_back(id); };
        s.removeExpandedOrder = [this](std::int64_t id) { folded.push_back(id); };
        s.refetchOrder = [this](std::int64_t id) { refetched.push_back(id); };
        s.hasMenuCategories = [] { return true; };
        s.couriers = [] { return std::vector<EmployeeModel>{}; };
        s.customersList = [] { return std::vector<CustomerUserModel>{}; };
        s.printCheck = [this](const OrderPostDto& o, bool customer, bool drawer, bool kitchen) {
            prints.push_back({o, customer, drawer, kitchen});
        };
        s.drawerSettingOn = [this] { return drawerOn; };
        s.printerOpenDrawer = [this] { ++drawerKicks; };
        s.printerConnected = [this] { return printerConnected; };
        s.companionOpenDrawer = [this]() -> QCoro::Task<bool> {
            ++companionDrawers;
            co_return companionStarts;
        };
        s.closeScreen = [this] { ++closes; };
        s.popToDashboard = [this] { ++dashboardPops; };
        s.showError = [this](const QString& text) { toasts.push_back(text); };
        s.showLastingError = [this](const QString& text) {
            toasts.push_back(text);
            lastingToasts.push_back(text);
        };
        // A screen's own trouble (its change not saved, or perhaps saved), until a save ends it.
        s.showTroubleLasting = [this](const QString& text, const QString& key) {
            toasts.push_back(text);
            lastingToasts.push_back(text);
            troubles[key] = text;
        };
        s.settleMessage = [this](const QString& key) { troubles.erase(key); };
        s.showWarning = [this](const QString& text) { warnings.push_back(text); };
        return s;
    }
    // The fixture's services, printing as the application does.
    OrderStoreServices printingServices() {
        auto s = services();
        const auto app = OrderStoreServices::defaultServices();
        s.printCheck = app.printCheck;
        s.printerOpenDrawer = app.printerOpenDrawer;
        s.printerConnected = app.printerConnected;
        s.slipKeptFor = app.slipKeptFor;
        return s;
    }

    // Publishes a changed order as the board does.
    void publish(const OrderPostDto& order) {
        for (const auto& [context, handler] : updateHandlers)
            if (context)
                handler(order);
    }

    OrderPostDto simOrder(std::int64_t id) {
        return recordFromJson<OrderPostDto>(*findById(sim.state().orders, id));
    }
    // Another device adds one unit of a product to the order on the sim; the board's copy follows.
    OrderPostDto addedElsewhere(std::int64_t id, std::int64_t productId) {
        Json& order = *findById(sim.state().orders, id);
        order["orderProducts"].push_back(simLine(productId, 1));
        return simOrder(id);
    }
    // Another device changes the order on the sim; the board's copy follows.
    OrderPostDto changeElsewhere(std::int64_t id, const std::function<void(Json&)>& change) {
        change(*findById(sim.state().orders, id));
        const auto copy = simOrder(id);
        publish(copy);
        return copy;
    }
    // A line of product `productId` as the sim holds it: unmarked, with its product.
    Json simLine(std::int64_t productId, int quantity, int course = 0, int position = 0) {
        return simjson::line(sim.state(), productId, quantity, course, position);
    }
    ProductDto simProduct(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }
    // A saved order of the demo branch put on the sim: offline, in preparation, unpaid, both
    // receipts on, no lines, with `extra` members laid over.
    OrderPostDto seedOrder(std::int64_t id, const char* type, const Json& extra) {
        const Json order = simjson::order(id, type, extra);
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    // The order's quantities per product on the sim.
    std::map<std::int64_t, std::int64_t> simQuantities(std::int64_t id) {
        std::map<std::int64_t, std::int64_t> out;
        for (const auto& line : (*findById(sim.state().orders, id))["orderProducts"])
            out[line["productId"].get<std::int64_t>()] += line["quantity"].get<std::int64_t>();
        return out;
    }
    // Each sent line as its product and its mark, in the order sent.
    static std::vector<std::pair<int, std::string>> marksOf(const Json& lines) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& l : lines)
            out.emplace_back(l["productId"].get<int>(), l.value("isNew", false)       ? "new"
                                                        : l.value("isEdited", false)  ? "edited"
                                                        : l.value("isDeleted", false) ? "deleted"
                                                                                      : "same");
        return out;
    }
    qsizetype count(const QByteArray& method, const QString& path) {
        return sim.journal().matching(method, QStringLiteral("/v1/mobile") + path).size();
    }

    const std::chrono::milliseconds keptReadBackAfter = OrderEdit::readBackAfter;
    bool hubOn = true;
    bool drawerOn = true;
    std::vector<std::pair<QPointer<QObject>, OrderStoreServices::OrderHandler>> updateHandlers;
    std::vector<std::pair<QPointer<QObject>, OrderStoreServices::OrderHandler>> createdHandlers;
    std::vector<StatusStep> statusSteps;
    std::vector<std::int64_t> removed;
    std::vector<std::int64_t> folded;
    std::vector<std::int64_t> refetched;
    std::vector<PrintJob> prints;
    // A control pressed on a store's read-only order: the lines and total stay, nothing starts an
    // edit, and one message says why.
    template <typename Store> struct LockedControl {
        const char* name;
        std::function<void(Store&)> press;
    };
    template <typename Store>
    void expectEveryControlRefused(Store& store, const std::vector<LockedControl<Store>>& controls) {
        const auto lines = store.order().orderProducts;
        const double total = store.order().totalPrice;
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            toasts.clear();
            c.press(store);
            EXPECT_EQ(store.order().orderProducts, lines);
            EXPECT_DOUBLE_EQ(store.order().totalPrice, total);
            EXPECT_FALSE(store.isEditingProducts());
            EXPECT_EQ(toasts.size(), 1u) << "staff are told why";
        }
    }

    std::vector<QString> toasts;
    // The toasts among them that stay until closed.
    std::vector<QString> lastingToasts;
    // The screens' own troubles still said, by key.
    std::map<QString, QString> troubles;
    std::vector<QString> warnings;
    int drawerKicks = 0;
    int companionDrawers = 0;
    bool printerConnected = false;
    bool companionStarts = true;
    int closes = 0;
    int dashboardPops = 0;
};
