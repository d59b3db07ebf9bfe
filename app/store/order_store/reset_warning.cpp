#include "store/order_store/reset_warning.h"

#include "providers/translation/translate_key.h"
#include "store/order_store/order_money.h"

std::optional<QString> ResetWarning::text(const OrderPostDto& order) {
    QStringList parts;
    // Money taken stays through a line change; only a payment not yet taken is dropped.
    if (!order.orderPaymentMethods.empty() && !OrderMoney::holdsTaken(order))
        parts << translateKey(QStringLiteral("errors.paymentWasCanceled"));
    if (order.discount != 0)
        parts << translateKey(QStringLiteral("errors.discountWasReset"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('\n'));
}
