/*
 * Builds fake order stores from maps written in QML and lets a test steer and inspect the payment
 * each one makes. setUp comes first, since the stores read the branch it keeps; makeStore then
 * turns a map into an order and a store around it. Tests set hold or fail before paying, call
 * release for a held payment, and read the outcome back through the counters and lastCall.
 * tearDown ends the cycle by deleting the stores and undoing the change to the session store.
 */
#pragma once

// Payment panels in Qt Quick tests over a fake order store: stores of any panel kind made from a
// small description, a branch with Cash, Card, Bonus and Online, and the fake's payment steered
// (held until released, or failing).
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "support/fake_payable_order_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

class PayPanelTestSupport : public QObject {
    Q_OBJECT
public:
    // Registers a session store with the test branch, or puts the branch into the registered one.
    Q_INVOKABLE void setUp() {
        BranchModel branch;
        branch.id = 1;
        const auto method = [](std::int64_t id, const char* name, bool offline, bool online) {
            return PaymentMethodsModel{
                .id = id, .name = name, .isOfflineActive = offline, .isOnlineActive = online};
        };
        // Cash is the one method not active online; payments in a spec refer to these ids, 1 to 4.
        branch.paymentMethods = {method(1, "Cash", true, false), method(2, "Card", true, true),
                                 method(3, "Bonus", true, true), method(4, "Online", true, true)};
        m_branch = branch;
        auto& locator = ServiceLocator::instance();
        // Whether m_ownAuth is set tells tearDown which case ran. Pair each setUp with a tearDown:
        // a second setUp on a store registered elsewhere would save the test branch as the one to
        // restore.
        if (!locator.isRegistered<AuthState>()) {
            m_ownAuth = new AuthState;
            locator.registerSingleton<AuthState>(m_ownAuth);
        } else {
            m_savedBranch = locator.get<AuthState>().currentBranch();
        }
        locator.get<AuthState>().setCurrentBranch(branch);
    }
    // Drops the stores and gives the session store back as it was.
    Q_INVOKABLE void tearDown() {
        // Pointers returned by makeStore dangle from here on.
        m_stores.clear();
        boardPrintStatus.clear();
        auto& locator = ServiceLocator::instance();
        if (m_ownAuth) {
            locator.unregister(m_ownAuth);
            m_ownAuth = nullptr;
        } else if (locator.isRegistered<AuthState>()) {
            locator.get<AuthState>().setCurrentBranch(m_savedBranch);
        }
    }

    // kind: "newOrder", "dineIn", "pickup" or "quick"; spec: { id, status, mode, paymentStatus,
    // platform, discount, bonus (the customer's balance; null: a customer without one),
    // lines: [{ price, entity }], payments: [{ methodId, amount }] }.
    Q_INVOKABLE PayableOrderState* makeStore(const QString& kind, const QVariantMap& spec) {
        OrderStoreServices services;
        // Reads m_branch at each call, so a store made earlier sees the branch of a later setUp.
        services.currentBranch = [this] { return std::optional(m_branch); };
        services.updateOrderCustomerPrintStatus = [this](std::int64_t id, bool value) {
            // The QVariant wrapper keeps each call as one entry: order 7 with true adds [7, true],
            // where a bare list would be spliced in as two entries.
            boardPrintStatus.append(QVariant(QVariantList{static_cast<int>(id), value}));
        };
        // Any other kind, a misspelt one included, falls through to NewOrder.
        const PayPanelKind panel = kind == "dineIn"   ? PayPanelKind::DineIn
                                   : kind == "pickup" ? PayPanelKind::Pickup
                                   : kind == "quick"  ? PayPanelKind::Quick
                                                      : PayPanelKind::NewOrder;
        m_stores.push_back(std::make_unique<FakePayableOrderState>(panel, orderOf(spec), services));
        // A saved order's lines are the server's, as on a screen opened on it.
        if (m_stores.back()->order().orderStatus != OrderStatus::None)
            m_stores.back()->markSaved();
        // An object without a parent returned from an invokable would otherwise belong to the QML
        // engine, whose garbage collector could delete what m_stores also deletes.
        QQmlEngine::setObjectOwnership(m_stores.back().get(), QQmlEngine::CppOwnership);
        return m_stores.back().get();
    }
    // Replaces the whole order: keys left out of spec take their defaults, not the previous
    // values.
    Q_INVOKABLE void setOrder(PayableOrderState* store, const QVariantMap& spec) {
        store->setOrder(orderOf(spec));
    }

    Q_INVOKABLE void hold(PayableOrderState* store, bool value) { fake(store).hold = value; }
    Q_INVOKABLE void fail(PayableOrderState* store, bool value) { fake(store).fail = value; }
    Q_INVOKABLE void release(PayableOrderState* store) { fake(store).release(); }
    Q_INVOKABLE int payCalls(PayableOrderState* store) { return static_cast<int>(fake(store).calls.size()); }
    // Needs at least one recorded payment, so check payCalls first; a call without a reason gives
    // an empty string.
    Q_INVOKABLE QVariantMap lastCall(PayableOrderState* store) {
        const auto& c = fake(store).calls.back();
        return {{"isPickedUp", c.isPickedUp},
                {"isWithoutPayment", c.isWithoutPayment},
                {"reason", c.reason.value_or(QString())}};
    }
    Q_INVOKABLE int orderChanges(PayableOrderState* store) { return fake(store).orderChanges; }
    Q_INVOKABLE int paymentCount(PayableOrderState* store) {
        return static_cast<int>(store->order().orderPaymentMethods.size());
    }
    Q_INVOKABLE bool printsCustomerReceipt(PayableOrderState* store) {
        return store->order().shouldPrintCustomerReceipt;
    }
    Q_INVOKABLE double discount(PayableOrderState* store) { return store->order().discount; }
    Q_INVOKABLE int blockCount(PayableOrderState* store) {
        return static_cast<int>(store->blockAmounts().size());
    }

    QVariantList boardPrintStatus;
    Q_INVOKABLE QVariantList boardPrints() const { return boardPrintStatus; }

private:
    // The cast is unchecked, so the pointer must come from makeStore and still be alive.
    static FakePayableOrderState& fake(PayableOrderState* store) {
        return *static_cast<FakePayableOrderState*>(store);
    }

    // Missing keys take the defaults given here, while an unknown enum name throws.
    static OrderPostDto orderOf(const QVariantMap& spec) {
        OrderPostDto o;
        o.id = spec.value("id", -1).toLongLong();
        o.orderStatus =
            enumFromNameOrThrow<OrderStatus>(spec.value("status", "None").toString().toStdString());
        o.mode = enumFromNameOrThrow<OrderMode>(spec.value("mode", "Offline").toString().toStdString());
        o.paymentStatus = enumFromNameOrThrow<PaymentStatus>(
            spec.value("paymentStatus", "UnPaid").toString().toStdString());
        o.platformType = spec.value("platform", "Pos").toString().toStdString();
        o.discount = spec.value("discount", 0).toDouble();
        if (spec.contains("bonus")) {
            CustomerUserModel customer;
            if (!spec.value("bonus").isNull())
                customer.bonusAmount = spec.value("bonus").toDouble();
            o.customer = customer;
        }
        std::vector<OrderProductModel> lines;
        double total = 0;
        std::int64_t productId = 1;
        for (const auto& item : spec.value("lines").toList()) {
            const auto l = item.toMap();
            OrderProductModel line;
            line.productId = productId;
            line.quantity = 1;
            ProductDto product;
            // Increments only after the line took the same number, so line and product share an
            // id: 1, 2 and so on.
            product.id = productId++;
            product.price = l.value("price").toDouble();
            if (l.contains("entity"))
                product.fiscalizationEntityId = l.value("entity").toLongLong();
            line.product = product;
            if (l.contains("manual"))
                line.manualPrice = l.value("manual").toDouble();
            // A manual price replaces the list price. With quantity 1, lines of price 10 and of
            // price 5 with manual 4 total 14; discount and payments are not subtracted.
            total += l.value(l.contains("manual") ? "manual" : "price").toDouble();
            lines.push_back(line);
        }
        o.orderProducts = ImmList<OrderProductModel>(std::move(lines));
        o.totalPrice = total;
        std::vector<OrderPaymentModel> payments;
        for (const auto& item : spec.value("payments").toList()) {
            const auto p = item.toMap();
            payments.push_back({.paymentMethodId = p.value("methodId").toLongLong(),
                                .amount = p.value("amount").toDouble()});
        }
        o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(payments));
        return o;
    }

    BranchModel m_branch;
    // Set only while the session store is the one setUp created.
    AuthState* m_ownAuth = nullptr;
    std::optional<BranchModel> m_savedBranch;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    std::vector<std::unique_ptr<FakePayableOrderState>> m_stores;
};
