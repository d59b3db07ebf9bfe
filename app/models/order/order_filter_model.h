#pragma once

#include "constants/filter_enums.h"
#include "models/core/record.h"

#include <string>
#include <utility>
#include <vector>

// The filter of the orders board.
struct OrderFilterModel {
    BoardOrderType boardFilterType = BoardOrderType::MY_ORDERS;
    PlatformFilterType platformFilterType = PlatformFilterType::ALL;
    PaymentStatusFilterType paymentStatusFilterType = PaymentStatusFilterType::ALL;
    ModeFilterType modeFilterType = ModeFilterType::ALL;

    QV_RECORD(OrderFilterModel)
    static auto fields() {
        using X = OrderFilterModel;
        return std::make_tuple(field("boardFilterType", &X::boardFilterType, WriteOnly),
                               field("platformFilterType", &X::platformFilterType, WriteOnly),
                               field("paymentStatusFilterType", &X::paymentStatusFilterType, WriteOnly),
                               field("modeFilterType", &X::modeFilterType, WriteOnly));
    }
};

namespace OrderFilterModelHelper {
// The query parameters of the board's order list, in order; a filter left at
// its "all" value sends nothing.
std::vector<std::pair<std::string, std::string>> toFilterJson(const OrderFilterModel& filter);
} // namespace OrderFilterModelHelper
