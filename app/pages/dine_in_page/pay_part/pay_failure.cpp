#include "pages/dine_in_page/pay_part/pay_failure.h"

#include "hooks/toast_view.h"
#include "providers/error_reporter/error_reporter.h"
#include "store/order_store/order_store_base.h"

void reportPayFailure(OrderStoreBase* store, const QString& handOutButton) {
    const auto error = std::current_exception();
    // Kept under the screen's trouble: a later Pay or save of the order that goes through ends it.
    if (store)
        ToastView::instance().showLasting(store->payFailureText(error, handOutButton),
                                          ToastMessageType::ERROR, store->troubleKey());
    else
        ToastView::instance().showLasting(OrderStoreBase::failureText(error), ToastMessageType::ERROR);
    ErrorReporter::instance().captureCurrentException(false);
}
