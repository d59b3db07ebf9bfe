#pragma once

#include "models/branch/account_dto.h"
#include "models/branch/business_entities_model.h"
#include "models/branch/delivery_zone_model.h"
#include "models/branch/loyalty_program_dto.h"
#include "models/branch/payment_methods_model.h"
#include "models/branch/table_model.h"
#include "models/core/record.h"
#include "models/printer/printer_configuration_dto.h"

#include <cstdint>
#include <optional>
#include <string>

// Reads the branch's "paymentMethods": every method named exactly "Card" moves
// to the front (of several, the last one read leads), the others keep their order.
ImmList<PaymentMethodsModel> paymentMethodsToJson(const Json& json);

// The "Card"-first order belongs to reading only; writing keeps the record's order.
struct CardFirstPaymentMethods {
    static ImmList<PaymentMethodsModel> read(const Json& j) { return paymentMethodsToJson(j); }
    static Json write(const ImmList<PaymentMethodsModel>& v) {
        return ValueTraits<ImmList<PaymentMethodsModel>>::write(v);
    }
};

// A branch of the account, completed by the session store with its tables,
// delivery zones, payment methods, printer configuration and loyalty program.
struct BranchModel {
    std::int64_t id = 0;
    std::optional<std::string> email;
    std::string name;
    ImmList<BusinessEntitiesModel> businessEntities;
    ImmList<TableModel> tables;
    std::optional<LoyaltyProgramDto> loyaltyProgram;
    std::optional<PrinterConfigurationDto> printerConfiguration;
    bool subscribedToBolt = false;
    bool subscribedToWolt = false;
    ImmList<DeliveryZoneModel> deliveryZones;
    ImmList<PaymentMethodsModel> paymentMethods;
    bool boltOrderStatus = false;
    bool woltOrderStatus = false;
    std::string currency = "€";
    std::optional<AccountDto> account;

    // The methods offered for online orders, for offline orders and at the
    // cash desk (all but "Bonus"), each in the order of `paymentMethods`.
    ImmList<PaymentMethodsModel> onlinePaymentMethods() const;
    ImmList<PaymentMethodsModel> offlinePaymentMethods() const;
    ImmList<PaymentMethodsModel> shiftPaymentMethods() const;

    QV_RECORD(BranchModel)
    static auto fields() {
        using X = BranchModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("email", &X::email), field("name", &X::name),
            field("businessEntities", &X::businessEntities), field("tables", &X::tables),
            field("loyaltyProgram", &X::loyaltyProgram),
            field("printerConfiguration", &X::printerConfiguration),
            field("subscribedToBolt", &X::subscribedToBolt), field("subscribedToWolt", &X::subscribedToWolt),
            field("deliveryZones", &X::deliveryZones),
            field<CardFirstPaymentMethods>("paymentMethods", &X::paymentMethods),
            field("boltOrderStatus", &X::boltOrderStatus), field("woltOrderStatus", &X::woltOrderStatus),
            field("currency", &X::currency), field("account", &X::account));
    }
};
