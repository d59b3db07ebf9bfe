/*
 * Builds the branch, the orders and the order store that a payment panel test starts from. SetUp
 * fills one branch and hands it to a registered auth state, while each store reads the fixture's
 * member through a callback. A test that changes the branch after SetUp therefore has to give it
 * to the auth state again too.
 */
#pragma once

// A signed-in branch with Card, Cash and Bonus offered offline (Online only
// online), and a fake order store of any panel kind over it.
#include "store/auth/auth_state.h"
#include "support/empty_locator_fixture.h"
#include "support/fake_payable_order_state.h"

#include <memory>

class PayPanelFixture : public EmptyLocatorFixture {
protected:
    static PaymentMethodsModel method(std::int64_t id, const std::string& name, bool offline, bool online) {
        return {.id = id, .name = name, .isOfflineActive = offline, .isOnlineActive = online};
    }

    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        branch.id = 1;
        branch.paymentMethods = {method(1, "Cash", true, false), method(2, "Card", true, true),
                                 method(3, "Bonus", true, true), method(4, "Online", true, true)};
        auto* auth = new AuthState;
        auth->setCurrentBranch(branch);
        ServiceLocator::instance().registerSingleton<AuthState>(auth);
    }

    // An order of one line without a fiscal entity, priced `total`.
    static OrderPostDto order(double total, std::int64_t id = OrderPostDto::kUnsavedId,
                              OrderStatus status = OrderStatus::None) {
        OrderPostDto o;
        o.id = id;
        o.orderStatus = status;
        o.platformType = "Pos";
        OrderProductModel line;
        line.productId = 1;
        line.quantity = 1;
        ProductDto product;
        // Line price, quantity and order total agree: order(25.40) is one product of 25.40,
        // quantity 1, with a total of 25.40.
        product.id = 1;
        product.price = total;
        line.product = product;
        o.orderProducts = ImmList<OrderProductModel>({line});
        o.totalPrice = total;
        return o;
    }

    std::unique_ptr<FakePayableOrderState> store(PayPanelKind kind, OrderPostDto o) {
        OrderStoreServices s;
        // Both callbacks hold the fixture by pointer, so a store must not outlive it. The branch
        // is copied at each call, so a later edit of the member is seen.
        s.currentBranch = [this] { return std::optional(branch); };
        s.updateOrderCustomerPrintStatus = [this](std::int64_t id, bool value) {
            boardPrintStatus.emplace_back(id, value);
        };
        return std::make_unique<FakePayableOrderState>(kind, std::move(o), s);
    }

    BranchModel branch;
    // Order id and new value of each write, in call order, shared by the stores of one test.
    std::vector<std::pair<std::int64_t, bool>> boardPrintStatus;
};
