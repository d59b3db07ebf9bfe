#include "store/order_store/reset_warning.h"

#include "providers/translation/translate_key.h"

std::optional<QString> ResetWarning::text(const OrderPostDto& order) {
    QStringList parts;
    if (!order.orderPaymentMethods.empty())
        parts << translateKey(QStringLiteral("errors.paymentWasCanceled"));
    if (order.discount != 0)
        parts << translateKey(QStringLiteral("errors.discountWasReset"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('\n'));
}
