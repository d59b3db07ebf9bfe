#pragma once

#include "store/cashdesk/cash_desk_state.h"
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The shift tab's view of the cash-desk store: the shift and desk details as texts, the
// blocks of transactions, the permission gates and the tab's actions.
class ShiftPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CashDeskState* cashDesk READ cashDesk WRITE setCashDesk NOTIFY changed)
    Q_PROPERTY(bool isCashDeskOpened READ isCashDeskOpened NOTIFY changed)
    Q_PROPERTY(bool canView READ canView NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool isFinanceBlurred READ isFinanceBlurred NOTIFY changed)
    Q_PROPERTY(QString shiftNumber READ shiftNumber NOTIFY changed)
    Q_PROPERTY(QString shiftOpenerName READ shiftOpenerName NOTIFY changed)
    Q_PROPERTY(QString shiftOpened READ shiftOpened NOTIFY changed)
    Q_PROPERTY(QString deskName READ deskName NOTIFY changed)
    Q_PROPERTY(QString deskOpenerName READ deskOpenerName NOTIFY changed)
    Q_PROPERTY(QString openingAmount READ openingAmount NOTIFY changed)
    Q_PROPERTY(QString deskOpened READ deskOpened NOTIFY changed)
    Q_PROPERTY(QVariantMap incomeBlock READ incomeBlock NOTIFY changed)
    Q_PROPERTY(QVariantMap expensesBlock READ expensesBlock NOTIFY changed)
    Q_PROPERTY(QVariantMap revenueBlock READ revenueBlock NOTIFY changed)
    Q_PROPERTY(QString safeDropAmount READ safeDropAmount NOTIFY changed)
    Q_PROPERTY(QString bonusAmount READ bonusAmount NOTIFY changed)
    Q_PROPERTY(QString expectedAmount READ expectedAmount NOTIFY changed)
public:
    using QObject::QObject;

    CashDeskState* cashDesk() const { return m_cashDesk; }
    void setCashDesk(CashDeskState* cashDesk);

    bool isCashDeskOpened() const;
    bool canView() const;
    bool canManage() const;
    bool isFinanceBlurred() const;
    QString shiftNumber() const;
    QString shiftOpenerName() const;
    QString shiftOpened() const;
    QString deskName() const;
    QString deskOpenerName() const;
    QString openingAmount() const;
    QString deskOpened() const;
    QVariantMap incomeBlock() const;
    QVariantMap expensesBlock() const;
    QVariantMap revenueBlock() const;
    QString safeDropAmount() const;
    QString bonusAmount() const;
    QString expectedAmount() const;

    // The open-cash-desk card: the opening flow, its outcome as a toast.
    Q_INVOKABLE void openCashDesk();
    Q_INVOKABLE void openDrawer();
    // The close sheet's model, with the desk's expected cash.
    Q_INVOKABLE CashDeskDialogModel* closeDialog();

signals:
    void changed();
    // The opening flow has ended (its dialog closed).
    void openingFinished();

private:
    QPointer<CashDeskState> m_cashDesk;
};
