/*
 * Turns the board filter into key and value pairs for the order list request, testing the four
 * filters one after the other.
 */
#include "models/order/order_filter_model.h"

std::vector<std::pair<std::string, std::string>>
OrderFilterModelHelper::toFilterJson(const OrderFilterModel& f) {
    std::vector<std::pair<std::string, std::string>> query;
    // The member starts as MY_ORDERS, not ALL_ORDERS, so an untouched filter still yields one
    // pair, boardOrderType.
    if (f.boardFilterType != BoardOrderType::ALL_ORDERS)
        query.emplace_back("boardOrderType", enumName(f.boardFilterType));
    if (f.platformFilterType != PlatformFilterType::ALL)
        query.emplace_back("platformTypes", enumName(f.platformFilterType));
    if (f.paymentStatusFilterType != PaymentStatusFilterType::ALL)
        query.emplace_back("paymentStatus", enumName(f.paymentStatusFilterType));
    if (f.modeFilterType != ModeFilterType::ALL)
        query.emplace_back("mode", enumName(f.modeFilterType));
    return query;
}
