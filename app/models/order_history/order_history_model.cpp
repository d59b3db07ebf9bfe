/*
 * Computes the value of a past order and what is left to pay, in Decimal.
 */
#include "models/order_history/order_history_model.h"

#include "extensions/num_extension.h"

Decimal OrderHistoryModel::linesValue() const {
    Decimal value = NumExtension::d(totalPrice);
    if (orderHistoryProducts)
        for (const auto& line : *orderHistoryProducts)
            if (!line.isDeleted && line.options)
                for (const auto& option : *line.options)
                    value += NumExtension::d(option.price) * Decimal(static_cast<long long>(option.quantity));
    return value;
}

Decimal OrderHistoryModel::toPay() const {
    return linesValue() - NumExtension::d(discount);
}
