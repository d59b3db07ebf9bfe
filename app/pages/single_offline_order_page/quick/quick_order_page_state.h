#pragma once

#include "pages/single_offline_order_page/order_page_state.h"
#include "store/quick_order_state/quick_order_state.h"

#include <QVariantList>

// The page store of the quick order screen: its stores, the actions menu of
// the order on screen and the split's result; the counter stays open after
// a cancel.
class QuickOrderPageState : public OrderPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuickOrderState* store READ store NOTIFY storesChanged)
    // The table control's add or remove button is offered.
    Q_PROPERTY(bool showsTableButton READ showsTableButton NOTIFY viewChanged)
    // The guest numbers the chosen table seats: 1 to its guest number.
    Q_PROPERTY(QVariantList guestNumbers READ guestNumbers NOTIFY viewChanged)
    // The ready button shows its spinner while the store is busy, unless the order is past the kitchen.
    Q_PROPERTY(bool readyShowsSpinner READ readyShowsSpinner NOTIFY viewChanged)
public:
    explicit QuickOrderPageState(QObject* parent = nullptr);
    QuickOrderPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                        QObject* parent = nullptr);

    QuickOrderState* store() const { return static_cast<QuickOrderState*>(orderStore()); }

    bool showsTableButton() const;
    QVariantList guestNumbers() const;
    bool readyShowsSpinner() const;
    // The drop-down's choice: the order with that id, or a new order for -1.
    Q_INVOKABLE void chooseOrder(qint64 id);
    // The table control's button: removes the attached table, else attaches the branch's first.
    Q_INVOKABLE void toggleTable();

    // The entries shown when the menu opens, each { value, icon, label, isDanger }.
    Q_INVOKABLE QVariantList menuEntries() const;
    // The cancel confirmation answered yes: cancelled, and a new order shown.
    Q_INVOKABLE void cancelConfirmed();
    // The split dialog's result for the order on screen.
    Q_INVOKABLE void splitDone(const QVariant& order);

signals:
    void viewChanged();

protected:
    std::unique_ptr<OrderStoreBase> makeStore(CustomerState* customers, std::optional<OrderPostDto> order,
                                              const OrderStoreServices& services) override;
    void chooseSplit() override;
    // A new order needs the session's branch and an open cash desk.
    std::optional<QString> refusalToStart(const OrderStoreServices& services) const override {
        return OrderStoreBase::refusalToStart(services, OrderType::PickUp);
    }
};
