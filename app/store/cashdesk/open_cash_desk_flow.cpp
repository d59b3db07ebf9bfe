/*
 * Runs the opening of a cash desk and shows what it reports through two callbacks as toasts; a
 * standard exception is logged and ends as a warning toast instead of reaching the caller.
 */
#include "store/cashdesk/open_cash_desk_flow.h"

#include "extensions/cash_desk_display.h"
#include "hooks/toast_view.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcOpenCashDesk, "quorvel.cashdesk.open")
}

QCoro::Task<> openCashDeskWithToasts(QPointer<CashDeskState> cashDesk) {
    const auto toast = [](const char* type) {
        return [type](const QString& text) {
            ToastView::instance().show(CashDeskDisplay::translate(text), QString::fromLatin1(type));
        };
    };
    // Named, not temporaries: GCC 12 may destroy temporaries of a co_await expression twice.
    CashDeskTextCallback onError = toast("WARNING");
    CashDeskTextCallback onSuccess = toast("WELL_DONE");
    try {
        // If the desk is already gone, nothing runs and no toast appears.
        if (cashDesk)
            co_await cashDesk->onOpenCashDesk(onError, onSuccess);
    } catch (const std::exception& e) {
        qCWarning(lcOpenCashDesk) << "opening the cash desk failed:" << e.what();
        // The exception's own text goes to the log only; the user sees the general message.
        onError(QStringLiteral("errors.unexpectedError"));
    }
}
