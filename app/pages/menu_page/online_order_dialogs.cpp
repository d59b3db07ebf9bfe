/*
 * Builds a one-line label for an order: id 12, daily number 3 and platform "Bolt" give "12 - 3
 * Bolt".
 */
#include "pages/menu_page/online_order_dialogs.h"

#include "store/orders/orders_list_model.h"

QString OnlineOrderDialogs::orderLabel(const QVariant& value) const {
    if (!value.canConvert<OrderPostDto>())
        return {};
    const auto order = value.value<OrderPostDto>();
    return QString::number(order.id.value_or(0)) + QStringLiteral(" - ") +
           QString::number(order.dailyNumber) + QLatin1Char(' ') + QString::fromStdString(order.platformType);
}
