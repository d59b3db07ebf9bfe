/*
 * Drives the payment side of an order store through success, refusal and delay inside the test
 * process. A test sets the flags, starts onPay, and reads the outcome from the recorded calls and
 * from order(). Each change is made on a copy of the current order and handed to setOrder, the
 * base class's own way in, while the remaining overrides pass orders through or do nothing.
 */
#pragma once

// A payment panel's order store without a backend: onPay records its call,
// can be held until released, and either fails (the order stays as it was)
// or writes the typed amounts as the order's payments.
#include "store/order_store/payable_order_state.h"

#include <QCoroSignal>
#include <QTimer>

#include <stdexcept>

class FakePayableOrderState : public PayableOrderState {
public:
    struct Call {
        bool isPickedUp = false;
        bool isWithoutPayment = false;
        std::optional<QString> reason;
    };

    FakePayableOrderState(PayPanelKind kind, OrderPostDto order, OrderStoreServices services,
                          QObject* parent = nullptr)
        : PayableOrderState(std::move(services), std::move(order), parent), m_kind(kind) {
        // Each release() gives one timeout, so a payment held later needs a release of its own.
        m_gate.setSingleShot(true);
    }

    PayPanelKind panelKind() const override { return m_kind; }

    // The next payments wait for release().
    bool hold = false;
    // The next payments fail with a non-HTTP error.
    bool fail = false;
    // Filled before the hold and the failure, so waiting and refused payments are listed too.
    std::vector<Call> calls;
    int orderChanges = 0;
    std::optional<OrderPostDto> changedTo;

    // The timeout comes from the event loop, so the payment goes on after this returns, not inside
    // it. The payment must already be waiting when the timer fires, or it misses the signal.
    void release() { m_gate.start(0); }
    // The order as the server holds it: its lines count as saved.
    void markSaved() { setTmpOrder(order()); }

    QCoro::Task<> onPay(bool isPickedUp, bool isWithoutPayment, std::optional<QString> reason) override {
        calls.push_back({isPickedUp, isWithoutPayment, reason});
        if (hold)
            co_await qCoro(&m_gate, &QTimer::timeout);
        // Read after the wait, so a test can still choose the outcome of a payment that is being
        // held.
        if (fail)
            throw std::runtime_error("payment refused");
        // Copied only now, so that changes made to the order during the wait are not overwritten.
        OrderPostDto next = order();
        // An unpaid completion leaves the order's payments as they are, and a call without a
        // reason clears the old one.
        if (isWithoutPayment) {
            next.reason = reason ? std::optional(reason->toStdString()) : std::nullopt;
            next.orderStatus = OrderStatus::CompletedUnpaid;
        } else {
            std::vector<OrderPaymentModel> payments;
            // One payment per non-zero amount: a block with key 7 holding 10 in one method and 0
            // in another gives a single payment of 10 for fiscal entity 7. Key -1 stands for no
            // entity. If all amounts are zero, the order's payments become an empty list.
            for (const auto& block : blockAmounts())
                for (const auto& [key, amount] : block.entered)
                    if (!amount.isZero())
                        payments.push_back(
                            {.paymentMethodId = key.model.id,
                             .amount = amount.toDouble(),
                             .paymentMethod = key.model,
                             .fiscalizationEntityId = block.fiscalizationId == -1
                                                          ? std::nullopt
                                                          : std::optional(block.fiscalizationId)});
            next.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(payments));
            // Tests the status from before the payment, so it has to precede the pick-up below,
            // which overwrites that status.
            if (next.orderStatus != OrderStatus::None)
                next.paymentStatus = PaymentStatus::Paid;
            if (isPickedUp)
                next.orderStatus = OrderStatus::PickedUp;
        }
        setOrder(std::move(next));
    }

    void onChangeOrder() override {
        ++orderChanges;
        OrderPostDto fresh;
        fresh.id = OrderPostDto::kUnsavedId;
        setOrder(fresh);
    }
    void onChangedKitchenPrint(bool value) override {
        OrderPostDto next = order();
        next.shouldPrintKitchenReceipt = value;
        setOrder(std::move(next));
    }

    QCoro::Task<> attachCustomer() override { co_return; }
    QCoro::Task<> detachCustomer() override { co_return; }

protected:
    OrderPostDto recordToCreate(int) const override { return order(); }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto&) const override { return std::nullopt; }
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto&) const override {
        return std::nullopt;
    }
    void afterCreate(const OrderPostDto&, const OrderPostDto&) override {}
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int>) const override {
        return draft;
    }
    void afterUpdate(const OrderPostDto&, const SendOptions&) override {}

private:
    PayPanelKind m_kind;
    QTimer m_gate;
};
