#pragma once

#include "pages/single_offline_order_page/order_page_state.h"
#include "store/delivery_order_state/delivery_order_state.h"

#include <QVariantList>

// The page store of the delivery order screen: its stores, the tab it opens
// on, the actions menu, the split check and the warnings of the screen.
class DeliveryOrderPageState : public OrderPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeliveryOrderState* store READ store NOTIFY storesChanged)
    Q_PROPERTY(bool isEdit READ isEdit WRITE setEdit NOTIFY storesChanged)
    // The warning toasted before a customer change; empty with no zone or courier chosen.
    Q_PROPERTY(QString attachWarning READ attachWarning NOTIFY orderChanged)
    // The delivery form: the order's details as texts, and whether the customer's saved
    // addresses give the street (the street and entrance fields are then read-only).
    Q_PROPERTY(QString street READ street NOTIFY orderChanged)
    Q_PROPERTY(QString entrance READ entrance NOTIFY orderChanged)
    Q_PROPERTY(QString deliveryNote READ deliveryNote NOTIFY orderChanged)
    Q_PROPERTY(bool hasSavedAddresses READ hasSavedAddresses NOTIFY orderChanged)
    Q_PROPERTY(QString zoneName READ zoneName NOTIFY orderChanged)
    Q_PROPERTY(QString courierName READ courierName NOTIFY orderChanged)
    // Money texts: the zone's fee (0 without one), the lines' total, and both together.
    Q_PROPERTY(QString feeText READ feeText NOTIFY orderChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY orderChanged)
    Q_PROPERTY(QString totalWithFeeText READ totalWithFeeText NOTIFY orderChanged)
public:
    explicit DeliveryOrderPageState(QObject* parent = nullptr);
    DeliveryOrderPageState(std::optional<OrderPostDto> order, bool isEdit, OrderStoreServices services,
                           QObject* parent = nullptr);

    DeliveryOrderState* store() const { return static_cast<DeliveryOrderState*>(orderStore()); }
    bool isEdit() const { return m_isEdit; }
    void setEdit(bool value);
    QString attachWarning() const;
    QString street() const;
    QString entrance() const;
    QString deliveryNote() const;
    bool hasSavedAddresses() const;
    QString zoneName() const;
    QString courierName() const;
    QString feeText() const;
    QString subtotalText() const;
    QString totalWithFeeText() const;

    // A discount is all a change of the lines resets here.
    QString lineChangeWarning() const override;
    Q_INVOKABLE QVariantList menuEntries() const;
    // The cancel confirmation answered yes: the screen is left once the
    // server cancelled; a refusal is toasted and the screen stays.
    Q_INVOKABLE void cancelConfirmed();
    // An address row of the customer panel tapped.
    Q_INVOKABLE void chooseAddress(const QVariant& address);
    // The same, by the row's position among the shown customer's addresses.
    Q_INVOKABLE void chooseAddressAt(int index);

protected:
    std::unique_ptr<OrderStoreBase> makeStore(CustomerState* customers, std::optional<OrderPostDto> order,
                                              const OrderStoreServices& services) override;
    // A refused split check shows its own message.
    void chooseSplit() override;
    // A new order needs the session's branch and an open cash desk.
    std::optional<QString> refusalToStart(const OrderStoreServices& services) const override {
        return OrderStoreBase::refusalToStart(services, OrderType::Delivery);
    }

private:
    bool m_isEdit = false;
};
