/*
 * Connects the cash-desk flows to the screen. The navigator forwards its calls to one shared
 * object, whose signals ask the host to show or close dialogs. A dialog request creates a model,
 * emits it and suspends until the model's closed signal, so the caller's await lasts as long as
 * the dialog.
 */
#include "widget/cashdesk_dialogs/cash_desk_dialogs.h"

#include "providers/register_services.h"
#include "providers/stores.h"
#include "router/screen_service.h"
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include <QCoro/QCoroSignal>
#include <QJSEngine>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDialogs, "quorvel.cashdesk.dialogs")

class DialogNavigator : public CashDeskNavigator {
public:
    void showStartAfterClosing(bool cashbox, bool session) override {
        CashDeskDialogs::instance()->showStartAfterClosing(cashbox, session);
    }
    QCoro::Task<> showOpeningDialog(CashDeskOpeningSubmit onSubmit) override {
        return CashDeskDialogs::instance()->showOpeningDialog(std::move(onSubmit));
    }
    QCoro::Task<> showNewShiftDialog(SessionBusinessEntitiesModel desk, QString names,
                                     CashDeskTextCallback onSuccess) override {
        return CashDeskDialogs::instance()->showNewShiftDialog(std::move(desk), std::move(names),
                                                               std::move(onSuccess));
    }
    void popTop() override { CashDeskDialogs::instance()->popTop(); }
};
} // namespace

CashDeskDialogs* CashDeskDialogs::instance() {
    static auto* dialogs = new CashDeskDialogs();
    return dialogs;
}

// Without C++ ownership the QML engine could delete the shared static instance when it shuts down,
// leaving instance() dangling.
CashDeskDialogs* CashDeskDialogs::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

std::shared_ptr<CashDeskNavigator> CashDeskDialogs::navigator() {
    static auto shared = std::make_shared<DialogNavigator>();
    return shared;
}

CashDeskState* CashDeskDialogs::cashDesk() {
    return Stores::instance()->cashDesk();
}

QCoro::Task<> CashDeskDialogs::showOpeningDialog(CashDeskOpeningSubmit onSubmit) {
    // With no host nobody would ever close the model, and the await below would not end.
    if (!hasHost()) {
        qCWarning(lcDialogs) << "no window to show the opening dialog in";
        co_return;
    }
    auto* model = CashDeskDialogModel::opening(std::move(onSubmit), cashDesk(), this);
    // Ownership stays in C++, so that markClosed ends the model and not the JavaScript garbage
    // collector.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    emit openingRequested(model);
    // The wait begins only after the request was emitted, so the host must not call markClosed
    // while still handling the request: the signal would be missed.
    co_await qCoro(model, &CashDeskDialogModel::closed);
}

QCoro::Task<> CashDeskDialogs::showNewShiftDialog(SessionBusinessEntitiesModel desk, QString cashboxNames,
                                                  CashDeskTextCallback onSuccess) {
    if (!hasHost())
        co_return;
    auto* model =
        new NewShiftDialogModel(std::move(desk), std::move(cashboxNames), std::move(onSuccess), this);
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    emit newShiftRequested(model);
    co_await qCoro(model, &NewShiftDialogModel::closed);
}

// The order matters: dialogs are told to close before the stores they use are re-registered, and
// the initial route is pushed last so that it meets the new ones.
void CashDeskDialogs::showStartAfterClosing(bool showCashboxCloseToast, bool isShowSessionClosedToast) {
    emit popAllRequested();
    reRegisterStores();
    ScreenService::pushAndPopAll(InitialRoute(showCashboxCloseToast, isShowSessionClosedToast));
}
