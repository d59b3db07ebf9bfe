#pragma once

#include "store/order_store/course_order_state.h"

// The store of one pickup order screen: the order composed in courses, its
// tabs, customer, cooking time and payment, as every course order; the
// pickup order's own is its type and its time left.
class PickupOrderState : public CourseOrderState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pickup page")
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY orderChanged)
public:
    // `customerState` is the screen's; without an order a new one is started
    // (the session must have a branch and an open cash desk: refusalToStart).
    PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                     OrderStoreServices services = OrderStoreServices::defaultServices(),
                     QObject* parent = nullptr);

    // A saved order (its status neither None nor New).
    bool isEdit() const { return cookingTimeChoice()->isEdit(); }
    // Whole minutes of cooking left (negative once over); 0 unless isEdit or without a start time.
    int time() const { return cookingTimeChoice()->time(); }

    PayPanelKind panelKind() const override { return PayPanelKind::Pickup; }

protected:
    bool companionDrawerNeedsSetting() const override { return true; }
};
