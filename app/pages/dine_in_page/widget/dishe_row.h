#pragma once

#include "models/order/order_product_model.h"
#include "utils/decimal.h"

#include <QVariantMap>

#include <string>

// What the order-line view shows of one line, ready for QML.
namespace DisheRow {
// The manual price when set, else the product's end price.
Decimal unitPrice(const OrderProductModel& line);
// Lists leave out lines below quantity 1 and lines marked deleted.
bool isShown(const OrderProductModel& line);
// Each option of the line with what it adds ("text", "totalText"): options are charged once per
// line, so the rows under a list add up to the order's total.
QVariantList optionRows(const OrderProductModel& line, const std::string& languageCode);
// productId, quantity, name (in `languageCode`), unitPriceText, lineTotalText,
// allowManualPrice, options and isShown.
QVariantMap of(const OrderProductModel& line, const std::string& languageCode);
} // namespace DisheRow
