#include "pages/dine_in_page/pay_part/pay_failure.h"

#include "hooks/toast_view.h"
#include "providers/error_reporter/error_reporter.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/order_store_base.h"

void reportPayFailure(OrderStoreBase* store, const QString& handOutButton) {
    const auto error = std::current_exception();
    // A press's trouble ("paid, but not handed out", an unknown outcome) ends with any press of the
    // order that goes through, the hand-out with the step button included, or with the order's end;
    // any other is kept under the screen's trouble until a later Pay or save of the order goes through.
    if (store) {
        const QString text = store->payFailureText(error, handOutButton);
        const QString pressKey = OrderMessages::keyOf(text);
        ToastView::instance().showLasting(text, ToastMessageType::ERROR,
                                          pressKey.isEmpty() ? store->troubleKey() : pressKey);
    } else
        ToastView::instance().showLasting(OrderStoreBase::failureText(error), ToastMessageType::ERROR);
    ErrorReporter::instance().captureCurrentException(false);
}
