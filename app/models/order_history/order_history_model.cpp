#include "models/order_history/order_history_model.h"

#include "extensions/num_extension.h"

Decimal OrderHistoryModel::toPay() const {
    return NumExtension::d(totalPrice) - NumExtension::d(discount);
}
