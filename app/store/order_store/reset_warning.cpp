#include "store/order_store/reset_warning.h"

#include "providers/translation/translate_key.h"
#include "store/order_store/order_money.h"

namespace {

// Money taken stays through a change of lines or customer; only a payment not yet taken is dropped.
bool dropsPayment(const OrderPostDto& order) {
    return !order.orderPaymentMethods.empty() && !OrderMoney::holdsTaken(order);
}

} // namespace

std::optional<QString> ResetWarning::text(const OrderPostDto& order) {
    QStringList parts;
    if (dropsPayment(order))
        parts << translateKey(QStringLiteral("errors.paymentWasCanceled"));
    if (order.discount != 0)
        parts << translateKey(QStringLiteral("errors.discountWasReset"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('\n'));
}

QString ResetWarning::customerChangeKey(const OrderPostDto& order) {
    return dropsPayment(order) ? QStringLiteral("errors.paymentWasReset") : QString();
}
