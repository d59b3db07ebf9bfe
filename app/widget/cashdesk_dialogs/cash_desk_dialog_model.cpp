/*
 * Drives the cash-desk opening, closing and new-shift dialogs. An invokable checks that the dialog
 * is not already busy, then starts a coroutine that raises a busy state, awaits the request and
 * ends in a toast or a signal. The coroutines hold the model through a QPointer, because the
 * dialog can close and the model be deleted while a request is pending. Failures arrive as
 * exceptions and refusals through callbacks, and neither leads to a close request.
 */
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include "extensions/cash_desk_display.h"
#include "extensions/num_extension.h"
#include "hooks/toast_view.h"
#include "store/cashdesk/cash_desk_state.h"
#include "widget/cashdesk_dialogs/cash_desk_dialogs.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDialogs, "quorvel.cashdesk.dialogs")

const QString unexpectedErrorKey = QStringLiteral("errors.unexpectedError");

void showToast(const QString& text, const char* type) {
    ToastView::instance().show(text, QString::fromLatin1(type));
}
} // namespace

CashDeskDialogModel::CashDeskDialogModel(CashDeskState* cashDesk, QObject* parent)
    : QObject(parent), m_cashDesk(cashDesk) {
    // The store may be null: the entity name then stays empty, finance stays unblurred and only
    // the model's own busy states are watched.
    if (cashDesk) {
        const auto user = cashDesk->currentUser();
        if (user && user->businessEntity)
            m_entityName = QString::fromStdString(user->businessEntity->name.value_or(""));
        m_financeBlurred = CashDeskDisplay::isFinanceBlurred(cashDesk->currentBranch());
        // Three loading states feed the one busyChanged signal, since isBusy reads the store's or
        // the model's own depending on the mode, and isFooterBusy shares the signal.
        connect(cashDesk->loadingState(), &LoadingState::isLoadingChanged, this,
                &CashDeskDialogModel::busyChanged);
        connect(cashDesk, &CashDeskState::isPrintFinalReportChanged, this,
                &CashDeskDialogModel::isPrintFinalReportChanged);
    }
    connect(&m_busy, &LoadingState::isLoadingChanged, this, &CashDeskDialogModel::busyChanged);
    connect(&m_footerBusy, &LoadingState::isLoadingChanged, this, &CashDeskDialogModel::busyChanged);
}

// Has to run before the model is handed out, because isClosingMode and submitDisabled dereference
// the counting unchecked. submitDisabled combines two flags, so a change of either one must
// announce it.
void CashDeskDialogModel::setCounting(CashDeskDialogState* counting) {
    m_counting = counting;
    connect(counting, &CashDeskDialogState::isCustomInputModeChanged, this,
            &CashDeskDialogModel::submitDisabledChanged);
    connect(counting, &CashDeskDialogState::isDisableButtonChanged, this,
            &CashDeskDialogModel::submitDisabledChanged);
}

CashDeskDialogModel* CashDeskDialogModel::opening(CashDeskOpeningSubmit submit, CashDeskState* cashDesk,
                                                  QObject* parent) {
    auto* model = new CashDeskDialogModel(cashDesk, parent);
    QPointer<CashDeskDialogModel> self(model);
    // The lambda only forwards to a static coroutine, whose parameters are copied into its own
    // frame. A lambda that was itself the coroutine would lose its captures once the lambda object
    // was destroyed.
    model->setCounting(new CashDeskDialogState(
        std::nullopt, [self, submit](double amount) { return openWith(self, submit, amount); }, model));
    return model;
}

CashDeskDialogModel* CashDeskDialogModel::closing(CashDeskState* cashDesk, double expectedAmount,
                                                  QObject* parent) {
    auto* model = new CashDeskDialogModel(cashDesk, parent);
    QPointer<CashDeskDialogModel> self(model);
    model->setCounting(new CashDeskDialogState(
        NumExtension::d(expectedAmount), [self](double amount) { return closeDeskWith(self, amount); },
        model));
    return model;
}

bool CashDeskDialogModel::isBusy() const {
    if (isClosingMode())
        return m_cashDesk && m_cashDesk->loadingState()->isLoading();
    return m_busy.isLoading();
}

bool CashDeskDialogModel::isPrintFinalReport() const {
    return m_cashDesk && m_cashDesk->isPrintFinalReport();
}

// Gives runSubmit the same state that isBusy reads for the mode; null when closing after the store
// has gone.
LoadingState* CashDeskDialogModel::submitBusy() {
    if (isClosingMode())
        return m_cashDesk ? m_cashDesk->loadingState() : nullptr;
    return &m_busy;
}

// The flag outlives the callback: runSubmit and runCloseShift read it after their await, to keep a
// refused dialog open.
void CashDeskDialogModel::refuse(const QString& text, const char* toastType) {
    m_refused = true;
    showToast(text, toastType);
}

QCoro::Task<> CashDeskDialogModel::openWith(QPointer<CashDeskDialogModel> self, CashDeskOpeningSubmit submit,
                                            double amount) {
    if (!self || !submit)
        co_return;
    co_await submit(amount, &self->m_busy);
}

// Throws when the store is gone, because a plain return would look like success to runSubmit,
// which would then ask the dialog to close.
QCoro::Task<> CashDeskDialogModel::closeDeskWith(QPointer<CashDeskDialogModel> self, double amount) {
    if (!self || !self->m_cashDesk)
        throw std::runtime_error("the cash desk is gone");
    // The callback is a local, so it lives in the coroutine frame until the await ends; it checks
    // self because it may be called after the model has gone.
    CashDeskTextCallback onError = [self](const QString& text) {
        if (self)
            self->refuse(CashDeskDisplay::translate(text), "WARNING");
    };
    co_await self->m_cashDesk->closeCashDeskWithBalance(onError, amount);
}

// A QCoro task starts at once and runs on when its result is dropped. The busy state is therefore
// raised before this returns, and a second press is turned away by isBusy.
void CashDeskDialogModel::submit() {
    if (isBusy() || submitDisabled())
        return;
    runSubmit(this);
}

QCoro::Task<> CashDeskDialogModel::runSubmit(QPointer<CashDeskDialogModel> self) {
    // Clears what an earlier refused attempt left behind; otherwise a successful retry would not
    // close the dialog.
    self->m_refused = false;
    // Watched apart from the model, since in closing mode this state belongs to the store and the
    // two can be destroyed independently.
    QPointer<LoadingState> busy(self->submitBusy());
    if (busy)
        busy->startLoading();
    bool failed = false;
    try {
        co_await self->m_counting->sendRequest();
    } catch (const std::exception& e) {
        qCWarning(lcDialogs) << "the cash-desk request failed:" << e.what();
        failed = true;
    }
    // Comes before the check on self: the store's state can outlive the model and would otherwise
    // stay loading.
    if (busy)
        busy->stopLoading();
    if (!self)
        co_return;
    // A refusal has already shown its own toast, so it only suppresses the close request here; an
    // exception still needs its message.
    if (failed)
        self->refuse(CashDeskDisplay::translate(unexpectedErrorKey), "WARNING");
    // The opening flow closes its dialog itself once the desk is open.
    else if (self->isClosingMode() && !self->m_refused)
        emit self->closeRequested();
}

// Checks both busy states, so a shift closing does not start while this desk is being closed or
// another shift closing is under way.
void CashDeskDialogModel::closeShift() {
    if (!isClosingMode() || isBusy() || isFooterBusy())
        return;
    runCloseShift(this);
}

QCoro::Task<> CashDeskDialogModel::runCloseShift(QPointer<CashDeskDialogModel> self) {
    self->m_refused = false;
    self->m_footerBusy.startLoading();
    const auto* counting = self->m_counting;
    // Read before the await, so edits made while the request runs do not change the amount sent.
    // Custom input mode selects customCurrency, otherwise the counted total is used.
    const double amount =
        (counting->isCustomInputMode() ? counting->customCurrency() : counting->totalCurrency()).toDouble();
    // Named, not a temporary: GCC 12 may destroy temporaries of a co_await expression twice.
    CashDeskState::ShiftErrorCallback onError = [self](const QString& key, const QStringList& names) {
        if (!self)
            return;
        // Translations name the list or take it as their one argument.
        const QString joined = names.join(QStringLiteral(", "));
        // For the names A and B, both the positional and the named argument are "A, B".
        self->refuse(CashDeskDisplay::translate(key, {joined}, {{QStringLiteral("cashboxNames"), joined}}),
                     "ERROR");
    };
    // A missing store counts as a failure without an exception, so the user still gets the toast.
    bool failed = !self->m_cashDesk;
    try {
        if (self->m_cashDesk)
            co_await self->m_cashDesk->closeShift(onError, amount);
    } catch (const std::exception& e) {
        qCWarning(lcDialogs) << "closing the shift failed:" << e.what();
        failed = true;
    }
    // Here the check comes before stopLoading, unlike in runSubmit, because m_footerBusy is a
    // member of the model and goes with it.
    if (!self)
        co_return;
    self->m_footerBusy.stopLoading();
    if (failed)
        self->refuse(CashDeskDisplay::translate(unexpectedErrorKey), "ERROR");
    else if (!self->m_refused)
        emit self->closeRequested();
}

// Keeps no copy here: isPrintFinalReport reads the store, and the constructor relays the store's
// change signal to the view.
void CashDeskDialogModel::setFinalPrint(bool value) {
    if (m_cashDesk)
        m_cashDesk->setFinalPrint(value);
}

// Emits closed just once, however often the view calls it; that signal resumes the flow waiting in
// showOpeningDialog. Deletion is deferred because the caller may still be running inside a handler
// that uses this object.
void CashDeskDialogModel::markClosed() {
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
    deleteLater();
}

NewShiftDialogModel::NewShiftDialogModel(SessionBusinessEntitiesModel desk, QString cashboxNames,
                                         CashDeskTextCallback onSuccess, QObject* parent)
    : QObject(parent), m_desk(std::move(desk)), m_cashboxNames(std::move(cashboxNames)),
      m_onSuccess(std::move(onSuccess)) {
    connect(&m_busy, &LoadingState::isLoadingChanged, this, &NewShiftDialogModel::busyChanged);
}

// A missing business entity or name yields an empty entity text, and cashbox names made only of
// spaces count as none.
QString NewShiftDialogModel::text() const {
    const QString entity =
        m_desk.businessEntity ? QString::fromStdString(m_desk.businessEntity->name.value_or("")) : QString();
    // A refusal may name no open desk (the desk was closed earlier in this shift): then the
    // message leaves out the list instead of ending on an empty one.
    if (m_cashboxNames.trimmed().isEmpty())
        return CashDeskDisplay::translate(QStringLiteral("toastMessage.newShiftWithoutCashboxes"), {entity});
    return CashDeskDisplay::translate(QStringLiteral("toastMessage.newShift"), {entity},
                                      {{QStringLiteral("cashboxes"), m_cashboxNames}});
}

void NewShiftDialogModel::open() {
    if (isBusy())
        return;
    runNewShift(this);
}

QCoro::Task<> NewShiftDialogModel::runNewShift(QPointer<NewShiftDialogModel> self) {
    self->m_busy.startLoading();
    // Looked up when the button is pressed rather than kept in the model, so the request goes to
    // the store that is current then. None counts as a failure.
    auto* cashDesk = CashDeskDialogs::cashDesk();
    bool failed = !cashDesk;
    try {
        // These copies live in the coroutine frame, so the arguments stay valid even if the model
        // is destroyed during the await.
        CashDeskTextCallback onSuccess = self->m_onSuccess;
        SessionBusinessEntitiesModel desk = self->m_desk;
        if (cashDesk)
            co_await cashDesk->createNewShift(onSuccess, desk);
    } catch (const std::exception& e) {
        qCWarning(lcDialogs) << "starting a new shift failed:" << e.what();
        failed = true;
    }
    if (!self)
        co_return;
    self->m_busy.stopLoading();
    // Success only emits shiftStarted; closing the dialog is left to whoever handles that signal.
    if (failed)
        showToast(CashDeskDisplay::translate(unexpectedErrorKey), "WARNING");
    else
        emit self->shiftStarted();
}

// Works as in CashDeskDialogModel: the first call resumes showNewShiftDialog, later ones do
// nothing.
void NewShiftDialogModel::markClosed() {
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
    deleteLater();
}
