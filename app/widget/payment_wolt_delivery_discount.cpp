/*
 * Builds the discount lines of a Wolt Drive delivery for a list of totals, as an empty list when
 * the details or the percentage are missing.
 */
#include "widget/payment_wolt_delivery_discount.h"

#include "extensions/double_extension.h"
#include "extensions/num_extension.h"

namespace PaymentWoltDeliveryDiscount {

std::vector<TotalsLine> lines(const std::optional<WoltDriveDetails>& details) {
    std::vector<TotalsLine> out;
    if (!details || !details->discountPercent)
        return out;
    TotalsLine percent;
    percent.label = QStringLiteral("deliveryTab.deliveryDiscountPercent");
    percent.value = DoubleExtension::plainText(*details->discountPercent) + QStringLiteral("%");
    out.push_back(percent);
    // The undiscounted price only decides whether this line appears; the amount shown is the
    // current price.
    if (details->priceWithoutDiscount) {
        TotalsLine fee;
        fee.label = QStringLiteral("deliveryTab.deliveryDiscountedFee");
        fee.amount = NumExtension::d(details->price);
        out.push_back(fee);
    }
    return out;
}

} // namespace PaymentWoltDeliveryDiscount
