#pragma once

#include "hooks/loading_state.h"
#include "store/cashdesk/cash_desk_services.h"
#include "store/cashdesk_dialog/cash_desk_dialog_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CashDeskState;

// What the open dialog and the close sheet hold while they are shown: the counting, the busy
// states of the footer, and the submit and close-shift actions. A refused or failed request
// leaves the dialog open with its busy state ended; the toast says why.
class CashDeskDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the cash-desk flows and the shift page")
    Q_PROPERTY(CashDeskDialogState* counting READ counting CONSTANT)
    Q_PROPERTY(bool isClosingMode READ isClosingMode CONSTANT)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool isFooterBusy READ isFooterBusy NOTIFY busyChanged)
    Q_PROPERTY(bool submitDisabled READ submitDisabled NOTIFY submitDisabledChanged)
    Q_PROPERTY(bool isPrintFinalReport READ isPrintFinalReport NOTIFY isPrintFinalReportChanged)
    Q_PROPERTY(QString entityName READ entityName CONSTANT)
    Q_PROPERTY(bool isFinanceBlurred READ isFinanceBlurred CONSTANT)
public:
    // The opening: `submit` runs the opening with the amount and this dialog's busy state.
    static CashDeskDialogModel* opening(CashDeskOpeningSubmit submit, CashDeskState* cashDesk,
                                        QObject* parent = nullptr);
    // The closing of this user's desk or of the shift, against the desk's expected cash.
    static CashDeskDialogModel* closing(CashDeskState* cashDesk, double expectedAmount,
                                        QObject* parent = nullptr);

    CashDeskDialogState* counting() const { return m_counting; }
    bool isClosingMode() const { return m_counting->isClosingMode(); }
    bool isBusy() const;
    bool isFooterBusy() const { return m_footerBusy.isLoading(); }
    bool submitDisabled() const { return m_counting->isCustomInputMode() && m_counting->isDisableButton(); }
    bool isPrintFinalReport() const;
    QString entityName() const { return m_entityName; }
    bool isFinanceBlurred() const { return m_financeBlurred; }

    // The footer's main button: open, or close this user's desk.
    Q_INVOKABLE void submit();
    // The footer's close-shift button (closing only).
    Q_INVOKABLE void closeShift();
    // The final-report switch: the store's flag and the device preference.
    Q_INVOKABLE void setFinalPrint(bool value);
    // The dialog has gone; the model goes with it.
    Q_INVOKABLE void markClosed();

signals:
    void busyChanged();
    void submitDisabledChanged();
    void isPrintFinalReportChanged();
    // The action succeeded and the dialog closes itself.
    void closeRequested();
    void closed();

private:
    CashDeskDialogModel(CashDeskState* cashDesk, QObject* parent);
    void setCounting(CashDeskDialogState* counting);
    LoadingState* submitBusy();
    void refuse(const QString& text, const char* toastType);
    static QCoro::Task<> runSubmit(QPointer<CashDeskDialogModel> self);
    static QCoro::Task<> runCloseShift(QPointer<CashDeskDialogModel> self);
    static QCoro::Task<> openWith(QPointer<CashDeskDialogModel> self, CashDeskOpeningSubmit submit,
                                  double amount);
    static QCoro::Task<> closeDeskWith(QPointer<CashDeskDialogModel> self, double amount);

    QPointer<CashDeskState> m_cashDesk;
    CashDeskDialogState* m_counting = nullptr;
    // The opening dialog's own busy state; the close sheet shows the store's.
    LoadingState m_busy;
    LoadingState m_footerBusy;
    QString m_entityName;
    bool m_financeBlurred = false;
    bool m_refused = false;
    bool m_closed = false;
};

// The confirmation that starts a new shift when the server refuses to open a desk in the
// current one.
class NewShiftDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the opening flow")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
public:
    NewShiftDialogModel(SessionBusinessEntitiesModel desk, QString cashboxNames,
                        CashDeskTextCallback onSuccess, QObject* parent = nullptr);

    QString text() const;
    bool isBusy() const { return m_busy.isLoading(); }

    // Starts the shift with the counted amount; on success every cash-desk dialog closes.
    Q_INVOKABLE void open();
    Q_INVOKABLE void markClosed();

signals:
    void busyChanged();
    void shiftStarted();
    void closed();

private:
    static QCoro::Task<> runNewShift(QPointer<NewShiftDialogModel> self);
    SessionBusinessEntitiesModel m_desk;
    QString m_cashboxNames;
    CashDeskTextCallback m_onSuccess;
    LoadingState m_busy;
    bool m_closed = false;
};
