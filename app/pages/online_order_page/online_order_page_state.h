#pragma once

#include "models/order/order_post_dto.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/order_store_services.h"
#include "store/time_page_state/time_page_state.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class OnlineOrderConfirm;

// One online-order side dialog (accept or edit): the NewOrderState it owns
// over the given order, the cooking-time choice it keeps for its whole life,
// the confirm road and what the edit panel and the header menu show. The
// store's own closing (paid, rejected or cancelled elsewhere) closes this
// dialog, never a route.
class OnlineOrderPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant order READ givenOrder WRITE setGivenOrder NOTIFY storeChanged)
    Q_PROPERTY(QObject* store READ storeObject NOTIFY storeChanged)
    Q_PROPERTY(TimePageState* timePageState READ timePageState NOTIFY storeChanged)
    Q_PROPERTY(bool isNewOrder READ isNewOrder NOTIFY changed)
    Q_PROPERTY(bool showsPayPanel READ showsPayPanel NOTIFY changed)
    Q_PROPERTY(QString courierBlock READ courierBlock NOTIFY changed)
    Q_PROPERTY(bool showsWoltLogo READ showsWoltLogo NOTIFY changed)
    Q_PROPERTY(QString platformCourierName READ platformCourierName NOTIFY changed)
    Q_PROPERTY(QString platformCourierPhone READ platformCourierPhone NOTIFY changed)
    Q_PROPERTY(QStringList couriers READ couriers NOTIFY changed)
    Q_PROPERTY(QString selectedCourierName READ selectedCourierName NOTIFY changed)
    Q_PROPERTY(bool showsConfirm READ showsConfirm NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY changed)
    Q_PROPERTY(QString confirmBlockedReason READ confirmBlockedReason NOTIFY changed)
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY changed)
    Q_PROPERTY(qint64 orderId READ orderId NOTIFY changed)
public:
    explicit OnlineOrderPageState(QObject* parent = nullptr);
    // Over `order` at once, with the order core's services (tests pass their own).
    OnlineOrderPageState(const OrderPostDto& order, OrderStoreServices services, QObject* parent = nullptr);
    ~OnlineOrderPageState() override;

    QVariant givenOrder() const;
    // Another order makes a new store; the same one keeps it.
    void setGivenOrder(const QVariant& order);
    NewOrderState* store() const { return m_store.get(); }
    QObject* storeObject() const;
    TimePageState* timePageState() const { return m_time.get(); }

    bool isNewOrder() const;
    bool showsPayPanel() const;
    // "divider", "platform" (the Bolt or Wolt courier) or "own" (the branch's courier).
    QString courierBlock() const;
    bool showsWoltLogo() const;
    QString platformCourierName() const;
    QString platformCourierPhone() const;
    QStringList couriers() const;
    // Empty while none is chosen.
    QString selectedCourierName() const;
    bool showsConfirm() const;
    QString confirmLabel() const;
    // Paid online but not finalized yet, or paid short: not to be placed.
    bool confirmEnabled() const;
    // Why the confirm button is grey, as staff read it; empty while it is not.
    QString confirmBlockedReason() const;
    QVariantList menuEntries() const;
    qint64 orderId() const;

    Q_INVOKABLE void chooseCourier(int index);
    // Place or update; the dialog closes once it went through.
    Q_INVOKABLE void confirm();
    // The customer receipt, not waited for.
    Q_INVOKABLE void printReceipt();
    // Cancels under the busy flag; closes once the server took it.
    Q_INVOKABLE void cancelOrder();

    OnlineOrderConfirm* confirmRoad() const { return m_confirm.get(); }
    // The services the dialog's store works with.
    const OrderStoreServices& services() const { return m_services; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();
    void changed();
    void closeRequested();

private:
    void makeStore();
    // The store's closing closes this dialog, never a route.
    void setServices(OrderStoreServices base);
    const OrderPostDto* live() const;

    std::optional<OrderPostDto> m_given;
    OrderStoreServices m_services;
    bool m_complete = false;
    std::unique_ptr<NewOrderState> m_store;
    std::unique_ptr<TimePageState> m_time;
    std::unique_ptr<OnlineOrderConfirm> m_confirm;
};
