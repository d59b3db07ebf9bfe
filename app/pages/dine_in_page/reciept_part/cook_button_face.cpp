/*
 * Decides the label, colour and enabled state of a receipt's cook button. The static functions
 * hold the rules and work on plain values; the object applies them to its store's order and its
 * three flags. Results are worked out on each read. Every input change emits inputChanged, which
 * the constructor forwards as faceChanged, and a change of the store's order emits faceChanged
 * directly.
 */
#include "pages/dine_in_page/reciept_part/cook_button_face.h"

#include "pages/menu_page/order_card_rules.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_store_base.h"

// Editing takes precedence over the status: an order already sent shows cook again while its lines
// are edited.
CookButtonFace::Face CookButtonFace::face(const OrderPostDto& order, bool isEditingProducts) {
    if (order.orderStatus == OrderStatus::None || isEditingProducts)
        return {QStringLiteral("orderStatus.cook"), QStringLiteral("GREEN")};
    // As the board's card reads: an order short of its money taken offers Pay, not its hand-out.
    return stepFace(OrderCardRules::buttonStatus(order));
}

// Has no default case, so a compiler that warns about unhandled enumerators can point out a new
// step. A value outside the listed ones falls through to the cook face.
CookButtonFace::Face CookButtonFace::stepFace(ButtonStatus step) {
    switch (step) {
    case ButtonStatus::REJECT:
        return {QStringLiteral("orderStatus.reject"), QStringLiteral("RED")};
    case ButtonStatus::CANCEL:
        return {QStringLiteral("keywords.cancel"), QStringLiteral("RED")};
    case ButtonStatus::APPROVE:
        return {QStringLiteral("orderStatus.approve"), QStringLiteral("YELLOW")};
    case ButtonStatus::READY:
        return {QStringLiteral("keywords.ready"), QStringLiteral("GREEN")};
    case ButtonStatus::COOK:
        return {QStringLiteral("orderStatus.cook"), QStringLiteral("GREEN")};
    case ButtonStatus::PICKED_UP:
        return {QStringLiteral("orderStatus.pickedUp"), QStringLiteral("YELLOW")};
    case ButtonStatus::ATTACH_DELIVERY_DETAILS:
        return {QStringLiteral("orderStatus.attachDelivery"), QStringLiteral("BLUE")};
    case ButtonStatus::PAY:
        return {QStringLiteral("orderStatus.pay"), QStringLiteral("BLUE")};
    case ButtonStatus::DELIVERED:
        return {QStringLiteral("orderStatus.delivered"), QStringLiteral("GREEN")};
    case ButtonStatus::NOT_DELIVERED:
        return {QStringLiteral("orderStatus.notDelivered"), QStringLiteral("GREEN")};
    }
    return {QStringLiteral("orderStatus.cook"), QStringLiteral("GREEN")};
}

// The order of the tests matters: an order without lines is disabled even while busy. With lines
// and busy, a pressed cook gives Disabled and an unpressed one Loading. When not busy, the pressed
// flag has no effect.
CookButtonFace::Enabling CookButtonFace::enabling(bool hasLines, bool busy, bool isCookPressed) {
    if (!hasLines)
        return Enabling::Disabled;
    if (busy)
        return isCookPressed ? Enabling::Disabled : Enabling::Loading;
    return Enabling::Enabled;
}

bool CookButtonFace::offersStep(const OrderPostDto& order) {
    return !OrderEdit::hasEnded(order);
}

CookButtonFace::CookButtonFace(QObject* parent) : QObject(parent) {
    // The flags are MEMBER properties, whose writes from QML emit only inputChanged; this link is
    // what refreshes the label, colour and state.
    connect(this, &CookButtonFace::inputChanged, this, &CookButtonFace::faceChanged);
}

QObject* CookButtonFace::store() const {
    return m_store;
}

void CookButtonFace::setStore(QObject* store) {
    // An object of another type casts to null and is treated as no store.
    auto* orderStore = qobject_cast<OrderStoreBase*>(store);
    if (m_store == orderStore)
        return;
    // Drops just the link to the former store's order. On the first call the handle is still empty
    // and disconnecting does nothing.
    disconnect(m_orderConnection);
    m_store = orderStore;
    if (orderStore)
        m_orderConnection =
            connect(orderStore, &OrderStoreBase::orderChanged, this, &CookButtonFace::faceChanged);
    emit inputChanged();
}

const OrderPostDto& CookButtonFace::order() const {
    // Static because a reference is returned: it must outlive the call. It stands in while no
    // store is set or after the store was destroyed, so readers need no null check.
    static const OrderPostDto none;
    return m_store ? m_store->order() : none;
}

CookButtonFace::Enabling CookButtonFace::currentEnabling() const {
    // Shared by isDisabled and isLoading, so the two can never both be true for the same inputs.
    return enabling(!order().orderProducts.empty(), m_busy, m_isCookPressed);
}

QString CookButtonFace::label() const {
    return face(order(), m_isEditingProducts).label;
}

QString CookButtonFace::buttonColor() const {
    return face(order(), m_isEditingProducts).color;
}

bool CookButtonFace::isDisabled() const {
    return currentEnabling() == Enabling::Disabled;
}

bool CookButtonFace::isLoading() const {
    return currentEnabling() == Enabling::Loading;
}
