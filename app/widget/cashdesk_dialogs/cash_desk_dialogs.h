#pragma once

#include "store/cashdesk/cash_desk_services.h"
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CashDeskState;
class QQmlEngine;
class QJSEngine;

// The cash-desk flows' way to the screen: the opening and new-shift dialogs are shown by
// MyApp's CashDeskDialogHost, which answers the requests below. Without a host (no window)
// a dialog request completes at once and shows nothing.
class CashDeskDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CashDeskDialogs* instance();
    static CashDeskDialogs* create(QQmlEngine*, QJSEngine*);
    // The navigator every cash-desk store gets.
    static std::shared_ptr<CashDeskNavigator> navigator();
    // The signed-in session's cash-desk store, none between stores.
    static CashDeskState* cashDesk();

    // Counted: a window's new host may attach before the old one has gone.
    Q_INVOKABLE void attachHost(bool attached) { m_hosts += attached ? 1 : -1; }
    bool hasHost() const { return m_hosts > 0; }

    QCoro::Task<> showOpeningDialog(CashDeskOpeningSubmit onSubmit);
    QCoro::Task<> showNewShiftDialog(SessionBusinessEntitiesModel desk, QString cashboxNames,
                                     CashDeskTextCallback onSuccess);
    void popTop() { emit popRequested(); }
    void showStartAfterClosing(bool showCashboxCloseToast, bool isShowSessionClosedToast);

signals:
    void openingRequested(CashDeskDialogModel* model);
    void newShiftRequested(NewShiftDialogModel* model);
    void popRequested();
    // Closes every cash-desk dialog and sheet.
    void popAllRequested();

private:
    // Not default-constructible from outside, so QML uses create() and shares the one instance.
    CashDeskDialogs() = default;
    int m_hosts = 0;
};
