#pragma once

#include "pages/menu_page/open_order_rules.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_tile_model.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The view-model of one row of the list layout: fed the row's order record and its elapsed-time
// counter, it holds what the five blocks show and the row's actions, and runs the actions that
// need no dialog. Values notify only when they changed, so a tick repaints the time alone.
class OrderRowModel : public OrderTileModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qint64 orderId READ orderId NOTIFY rowChanged)
    Q_PROPERTY(bool isOnlineMode READ isOnlineMode NOTIFY rowChanged)
    Q_PROPERTY(QString orderType READ orderType NOTIFY rowChanged)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY rowChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY rowChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY rowChanged)
    Q_PROPERTY(int dailyNumber READ dailyNumber NOTIFY rowChanged)
    Q_PROPERTY(QString numberText READ numberText NOTIFY rowChanged)
    Q_PROPERTY(QString platformType READ platformType NOTIFY rowChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY rowChanged)
    // Empty without a deadline (the row then reads "as soon as possible").
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY rowChanged)
    // The word of the due-time box: "orderInfo.for" before a deadline, "orderInfo.asap" without one.
    Q_PROPERTY(QString dueKey READ dueKey NOTIFY rowChanged)
    // Bolt and Wolt orders show their platform's logo beside the number.
    Q_PROPERTY(bool showsPlatformLogo READ showsPlatformLogo NOTIFY rowChanged)
    Q_PROPERTY(QString tableName READ tableName NOTIFY rowChanged)
    // [{ lines: [{ quantity, name, separator }] }], one entry per course.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY rowChanged)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY rowChanged)
    Q_PROPERTY(QString note READ note NOTIFY rowChanged)
    Q_PROPERTY(bool isEdited READ isEdited NOTIFY rowChanged)
    Q_PROPERTY(QString orderStatus READ orderStatus NOTIFY rowChanged)
    Q_PROPERTY(bool showPrintCheckbox READ showPrintCheckbox NOTIFY rowChanged)
    Q_PROPERTY(bool shouldPrintKitchenReceipt READ shouldPrintKitchenReceipt NOTIFY rowChanged)
    Q_PROPERTY(QString toPayText READ toPayText NOTIFY rowChanged)
    Q_PROPERTY(QString paymentStatusText READ paymentStatusText NOTIFY rowChanged)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY rowChanged)
    // [{ name, label, icon, color }] in the row's order.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY rowChanged)
    Q_PROPERTY(bool canInteract READ canInteract NOTIFY rowChanged)
    Q_PROPERTY(double paneFraction READ paneFraction NOTIFY rowChanged)
public:
    explicit OrderRowModel(QObject* parent = nullptr);

    // Where the row's actions go; the session's board and printing stores unless a test sets others.
    struct Actions {
        std::function<void(const OrderPostDto&, ButtonStatus)> changeStatus;
        std::function<void(const OrderPostDto&)> printCustomerReceipt;
        std::function<void(const OrderPostDto&)> replaceOrder;
        std::function<void(const OrderPostDto&)> reject;
        std::function<void(const OrderPostDto&, OpenOrderTarget, bool isEdit, bool isPay)> pushRoute;
    };
    void setActions(Actions actions) { m_actions = std::move(actions); }

    qint64 orderId() const { return m_order.id.value_or(0); }
    bool isOnlineMode() const { return m_view.isOnlineMode; }
    QString orderType() const { return m_view.orderType; }
    QString typeIcon() const { return m_view.typeIcon; }
    QString customerName() const { return m_view.customerName; }
    QString phoneNumber() const { return m_view.phoneNumber; }
    int dailyNumber() const { return static_cast<int>(m_order.dailyNumber); }
    QString numberText() const { return m_view.numberText; }
    QString platformType() const { return m_view.platformType; }
    QString createdText() const { return m_view.createdText; }
    QString deadlineText() const { return m_view.deadlineText; }
    QString dueKey() const { return m_view.dueKey; }
    bool showsPlatformLogo() const { return m_view.showsPlatformLogo; }
    QString tableName() const { return m_view.tableName; }
    QVariantList summary() const { return m_view.summary; }
    bool hasNote() const { return m_view.hasNote; }
    QString note() const { return m_view.note; }
    bool isEdited() const { return m_view.isEdited; }
    QString orderStatus() const { return m_view.orderStatus; }
    bool showPrintCheckbox() const { return m_view.showPrintCheckbox; }
    bool shouldPrintKitchenReceipt() const { return m_order.shouldPrintKitchenReceipt; }
    QString toPayText() const { return m_view.toPayText; }
    QString paymentStatusText() const { return m_view.paymentStatusText; }
    bool isPaid() const { return m_view.isPaid; }
    QVariantList actions() const { return m_view.actions; }
    bool canInteract() const { return m_view.canInteract; }
    double paneFraction() const { return m_view.paneFraction; }

    // Runs an action that needs no dialog (status changes, PRINT) and returns ""; for the others
    // returns the step the row takes: "accept", "confirmReject", "confirmCancel",
    // "confirmNotDelivered" (it ends the order at once), or "open" with
    // the open-order flags in isEdit / isPay of openFlags().
    Q_INVOKABLE QString act(const QString& actionName);
    Q_INVOKABLE QVariantMap openFlags(const QString& actionName) const;
    // After a yes to the cancel question.
    Q_INVOKABLE void cancelConfirmed();
    // After a yes to the not-delivered question.
    Q_INVOKABLE void notDeliveredConfirmed();
    // After a yes to the reject question: the reject flow for a Rejected copy.
    Q_INVOKABLE void rejectConfirmed();
    // The row's open-order operation: pushes the order's screen and returns "", or returns the
    // side dialog's name ("EditOnlineOrderPage") for the row to open.
    Q_INVOKABLE QString openOrder(bool isEdit, bool isPay);
    // The print-kitchen checkbox: the board's copy only, no request.
    Q_INVOKABLE void setKitchenPrint(bool value);

signals:
    void rowChanged();

private:
    struct RowView {
        bool isOnlineMode = false;
        QString orderType, typeIcon, customerName, phoneNumber, numberText, platformType, createdText,
            deadlineText, dueKey, tableName;
        bool showsPlatformLogo = false;
        QVariantList summary;
        bool hasNote = false;
        QString note;
        bool isEdited = false;
        QString orderStatus;
        bool showPrintCheckbox = false;
        QString toPayText, paymentStatusText;
        bool isPaid = false;
        QVariantList actions;
        bool canInteract = false;
        double paneFraction = 0;
        bool operator==(const RowView&) const = default;
    };
    void recompute() override;
    void change(ButtonStatus status);

    RowView m_view;
    Actions m_actions;
};
