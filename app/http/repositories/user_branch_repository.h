#pragma once

#include "models/branch/delivery_zone_model.h"
#include "models/branch/payment_methods_model.h"
#include "models/branch/table_model.h"

#include <QCoroTask>

// The lists that complete the branch record; a body that is not an array gives an empty list.
class UserBranchRepository {
public:
    UserBranchRepository() = delete;

    static QCoro::Task<ImmList<TableModel>> getTables(std::int64_t branchId);
    static QCoro::Task<ImmList<DeliveryZoneModel>> getDeliveryZones(std::int64_t branchId);
    static QCoro::Task<ImmList<PaymentMethodsModel>> getPaymentMethods(std::int64_t branchId);
};
