/*
 * Flattens one order line into a map of ready-to-show texts and flags. Money is computed as
 * Decimal and formatted last, and the line total covers the product alone, with options priced in
 * rows of their own.
 */
#include "pages/dine_in_page/widget/dishe_row.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"

namespace DisheRow {

Decimal unitPrice(const OrderProductModel& line) {
    // The test is for presence, not value, so a manual price of 0 still wins over the product's
    // price.
    if (line.manualPrice)
        return NumExtension::d(*line.manualPrice);
    return line.product ? line.product->endPrice() : Decimal(0);
}

bool isShown(const OrderProductModel& line) {
    return line.quantity >= 1 && !line.isDeleted;
}

QVariantList optionRows(const OrderProductModel& line, const std::string& languageCode) {
    QVariantList rows;
    // The option's own quantity multiplies its price, not the line's: an option at 0.50 taken
    // twice shows 1.00 even when the line's quantity is 3. A missing price counts as 0.
    for (const auto& option : line.options)
        rows.append(
            QVariantMap{{QStringLiteral("text"), ProductOptionExtension::label(option, languageCode)},
                        {QStringLiteral("totalText"),
                         DecimalHelper::toCurrency(NumExtension::d(option.price.value_or(0)) *
                                                   Decimal(static_cast<long long>(option.quantity)))}});
    return rows;
}

QVariantMap of(const OrderProductModel& line, const std::string& languageCode) {
    const Decimal unit = unitPrice(line);
    // A line without a product still yields a full map, with an empty name, no manual pricing and,
    // unless a manual price is set, a unit price of 0.
    return {{QStringLiteral("productId"), static_cast<qlonglong>(line.productId)},
            {QStringLiteral("quantity"), static_cast<qlonglong>(line.quantity)},
            {QStringLiteral("name"),
             line.product ? QString::fromStdString(line.product->name(languageCode)) : QString()},
            {QStringLiteral("unitPriceText"), DecimalHelper::toCurrency(unit)},
            {QStringLiteral("lineTotalText"),
             DecimalHelper::toCurrency(unit * Decimal(static_cast<long>(line.quantity)))},
            {QStringLiteral("allowManualPrice"), line.product && line.product->isManualPrice},
            {QStringLiteral("options"), optionRows(line, languageCode)},
            {QStringLiteral("isShown"), isShown(line)}};
}

} // namespace DisheRow
