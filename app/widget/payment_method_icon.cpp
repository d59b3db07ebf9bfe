/*
 * Maps a payment method's name to an icon path; "Online" and "Card" share one picture, and any
 * unlisted name, the empty one included, gets the custom one.
 */
#include "widget/payment_method_icon.h"

namespace PaymentMethodIcon {

QString assetFor(const std::string& methodName) {
    if (methodName == "Bonus")
        return QStringLiteral("assets/icons/bonus.png");
    if (methodName == "Online" || methodName == "Card")
        return QStringLiteral("assets/icons/cards.png");
    if (methodName == "Cash")
        return QStringLiteral("assets/icons/cash.png");
    return QStringLiteral("assets/icons/custom.png");
}

} // namespace PaymentMethodIcon
