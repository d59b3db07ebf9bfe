#pragma once

#include "hooks/loading_state.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_tile_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The view-model of one board card: fed the row's order record, its elapsed-time counter and
// its loading flag, it holds every value the card shows and runs the card's actions. The time
// values (ring and time text) notify apart from the rest, and each group only when one of its
// values changed, so a tick repaints the ring and the time text alone.
class OrderCardModel : public OrderTileModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOrderLoading READ isOrderLoading WRITE setOrderLoading NOTIFY busyChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)

    Q_PROPERTY(qint64 orderId READ orderId NOTIFY cardChanged)
    Q_PROPERTY(bool isOnlineMode READ isOnlineMode NOTIFY cardChanged)
    Q_PROPERTY(QString orderType READ orderType NOTIFY cardChanged)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY cardChanged)
    Q_PROPERTY(QString platformType READ platformType NOTIFY cardChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY cardChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY cardChanged)
    Q_PROPERTY(QString numberText READ numberText NOTIFY cardChanged)
    Q_PROPERTY(bool isDineIn READ isDineIn NOTIFY cardChanged)
    Q_PROPERTY(QString tableName READ tableName NOTIFY cardChanged)
    Q_PROPERTY(bool isEdited READ isEdited NOTIFY cardChanged)
    Q_PROPERTY(bool showCourier READ showCourier NOTIFY cardChanged)
    Q_PROPERTY(bool noCourier READ noCourier NOTIFY cardChanged)
    Q_PROPERTY(QString courierName READ courierName NOTIFY cardChanged)
    Q_PROPERTY(QString courierPhone READ courierPhone NOTIFY cardChanged)
    Q_PROPERTY(bool showEmployee READ showEmployee NOTIFY cardChanged)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY cardChanged)
    // "none", "cook", "rejectAndAccept", "primary", "completed", "platformDelivery", "ownDelivery".
    Q_PROPERTY(QString actionArea READ actionArea NOTIFY cardChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY cardChanged)
    Q_PROPERTY(QString primaryColor READ primaryColor NOTIFY cardChanged)
    Q_PROPERTY(bool primaryIsMedium READ primaryIsMedium NOTIFY cardChanged)
    Q_PROPERTY(bool primaryHasLongPress READ primaryHasLongPress NOTIFY cardChanged)
    Q_PROPERTY(bool showAmountRow READ showAmountRow NOTIFY cardChanged)
    Q_PROPERTY(QString toPayText READ toPayText NOTIFY cardChanged)
    Q_PROPERTY(QString paymentBadgeText READ paymentBadgeText NOTIFY cardChanged)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY cardChanged)
    Q_PROPERTY(QString editLinkText READ editLinkText NOTIFY cardChanged)
public:
    explicit OrderCardModel(QObject* parent = nullptr);

    // Where the card's actions go; the session's board and printing stores unless a test sets others.
    struct Actions {
        std::function<void(const OrderPostDto&, ButtonStatus)> changeStatus;
        std::function<void(const OrderPostDto&)> orderDelivered;
        std::function<void(const OrderPostDto&)> printCustomerReceipt;
    };
    void setActions(Actions actions) { m_actions = std::move(actions); }

    bool isOrderLoading() const { return m_isOrderLoading; }
    void setOrderLoading(bool loading);
    bool isBusy() const { return m_isOrderLoading || m_loading.isLoading(); }

    qint64 orderId() const { return m_order.id.value_or(0); }
    bool isOnlineMode() const { return m_view.isOnlineMode; }
    QString orderType() const { return m_view.orderType; }
    QString typeIcon() const { return m_view.typeIcon; }
    QString platformType() const { return m_view.platformType; }
    QString customerName() const { return m_view.customerName; }
    QString phoneNumber() const { return m_view.phoneNumber; }
    QString numberText() const { return m_view.numberText; }
    bool isDineIn() const { return m_view.isDineIn; }
    QString tableName() const { return m_view.tableName; }
    bool isEdited() const { return m_view.isEdited; }
    bool showCourier() const { return m_view.showCourier; }
    bool noCourier() const { return m_view.noCourier; }
    QString courierName() const { return m_view.courierName; }
    QString courierPhone() const { return m_view.courierPhone; }
    bool showEmployee() const { return m_view.showEmployee; }
    QString employeeName() const { return m_view.employeeName; }
    QString actionArea() const { return m_view.actionArea; }
    QString primaryLabel() const { return m_view.primaryLabel; }
    QString primaryColor() const { return m_view.primaryColor; }
    bool primaryIsMedium() const { return m_view.primaryIsMedium; }
    bool primaryHasLongPress() const { return m_view.primaryHasLongPress; }
    bool showAmountRow() const { return m_view.showAmountRow; }
    QString toPayText() const { return m_view.toPayText; }
    QString paymentBadgeText() const { return m_view.paymentBadgeText; }
    bool isPaid() const { return m_view.isPaid; }
    QString editLinkText() const { return m_view.editLinkText; }

    // The primary button (and the platform delivery button): by the order's button status.
    Q_INVOKABLE void primaryTap();
    // Long press on the primary button: PICKED_UP when that is the order's action.
    Q_INVOKABLE void primaryLongPress();
    // The Cook button of an auto-update New order.
    Q_INVOKABLE void cook();
    // Long press on a Bolt delivery's completed button.
    Q_INVOKABLE void complete();
    Q_INVOKABLE void notDelivered();
    // The Delivered button of an own delivery.
    Q_INVOKABLE void delivered();
    // The customer receipt only: no kitchen ticket, no cash drawer.
    Q_INVOKABLE void printReceipt();

signals:
    void busyChanged();
    void cardChanged();
    // The board opens the order (its edit link with isEdit).
    void openOrderRequested(bool isEdit);

private:
    struct CardView {
        bool isOnlineMode = false;
        QString orderType, typeIcon, platformType, customerName, phoneNumber, numberText;
        bool isDineIn = false;
        QString tableName;
        bool isEdited = false, showCourier = false, noCourier = true;
        QString courierName, courierPhone;
        bool showEmployee = false;
        QString employeeName, actionArea, primaryLabel, primaryColor;
        bool primaryIsMedium = false, primaryHasLongPress = false, showAmountRow = false;
        QString toPayText, paymentBadgeText;
        bool isPaid = false;
        QString editLinkText;
        bool operator==(const CardView&) const = default;
    };
    void recompute() override;
    void guardedChange(ButtonStatus status);

    bool m_isOrderLoading = false;
    LoadingState m_loading;
    CardView m_view;
    Actions m_actions;
};
