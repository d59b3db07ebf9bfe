#pragma once

#include "pages/single_offline_order_page/order_page_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QCoro/QCoroTask>
#include <QVariantList>

// The page store of the pickup screen: its stores, the cook action, the
// picker's confirm, the action menu and the locks of a paid order. Dialogs
// are opened by the page when asked.
class PickupPageState : public OrderPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PickupOrderState* store READ store NOTIFY storesChanged)
    Q_PROPERTY(bool isTabBarEnabled READ isTabBarEnabled NOTIFY orderChanged)
public:
    explicit PickupPageState(QObject* parent = nullptr);
    // Tests hand in the services of the stores (their closeScreen closes the page).
    PickupPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                    QObject* parent = nullptr);

    PickupOrderState* store() const { return static_cast<PickupOrderState*>(orderStore()); }
    bool isTabBarEnabled() const;

    // The entries shown when the menu opens, each { value, icon, label, isDanger }.
    Q_INVOKABLE QVariantList menuEntries() const;
    // The cancel confirmation answered yes.
    Q_INVOKABLE void cancelConfirmed();
    QCoro::Task<> cancelOrder();
    // Payment reset with its warning (the split entry).
    Q_INVOKABLE void resetPaymentWithWarning();

    // The cook button's press.
    Q_INVOKABLE void cook();
    QCoro::Task<> cookAction();
    // The cooking-time picker's confirm: the order sent with its cooking
    // time plus the chosen minutes, then the screen closes; a refusal shows
    // its reason, any other failure "errors.unexpectedError", and the picker stays.
    Q_INVOKABLE void confirmCookingTime();
    QCoro::Task<> confirm();

protected:
    std::unique_ptr<OrderStoreBase> makeStore(CustomerState* customers, std::optional<OrderPostDto> order,
                                              const OrderStoreServices& services) override;
    // A split resets the payment (with its warning) first.
    void chooseSplit() override;
    // Reassign acts on the order as the screen opened it.
    std::optional<std::int64_t> reassignedOrderId() const override;
    std::optional<QString> refusalToStart(const OrderStoreServices& services) const override {
        return OrderStoreBase::refusalToStart(services, OrderType::PickUp);
    }
};
