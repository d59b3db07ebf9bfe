#include "pages/dine_in_page/pay_part/pay_failure.h"

#include "hooks/toast_view.h"
#include "providers/error_reporter/error_reporter.h"
#include "store/order_store/order_store_base.h"

void reportPayFailure() {
    const auto error = std::current_exception();
    if (OrderStoreBase::isLastingFailure(error))
        ToastView::instance().showLasting(OrderStoreBase::failureText(error), ToastMessageType::ERROR);
    else
        ToastView::instance().show(OrderStoreBase::failureText(error), ToastMessageType::ERROR);
    ErrorReporter::instance().captureCurrentException(false);
}
