#pragma once

#include "constants/order_enums.h"

#include <QCoroTask>

#include <cstdint>

// An ingredient option's status, and the push of the menu to Wolt and Bolt.
class OptionRepository {
public:
    OptionRepository() = delete;

    static QCoro::Task<> updateStatus(std::int64_t optionId, OptionStatusEnum status);
    static QCoro::Task<> pushWoltMenu(std::int64_t branchId);
    static QCoro::Task<> pushBoltMenu(std::int64_t branchId);
};
