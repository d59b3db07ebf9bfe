/*
 * Gathers a whole order in one record: its lines, payments, customer, table and delivery, plus
 * blocks for Wolt and Bolt. The parts that not every order has are optionals, while lines and
 * payments are lists that are simply empty. fields() pairs the members with their JSON keys. The
 * struct holds data only and checks nothing, so totals, ids and the objects that belong to them
 * are kept in step by the code that fills it.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"
#include "models/customer/customer_user_model.h"
#include "models/customer/employee_model.h"
#include "models/order/delivery_details.h"
#include "models/order/order_payment_model.h"
#include "models/order/order_product_model.h"
#include "models/order/platform_order_details.h"
#include "models/order/table_post_model.h"

#include <cstdint>
#include <optional>
#include <string>

// The order as the backend sends it and the terminal holds, shows and edits it.
// The order screens mark an unsaved order with id -1 (the split dialog -2) and
// an order without customer with customerId -1; the record carries the markers
// as plain values, only the create and update bodies translate them.
struct OrderPostDto {
    static constexpr std::int64_t kUnsavedId = -1;
    static constexpr std::int64_t kSplitUnsavedId = -2;
    static constexpr std::int64_t kNoCustomerId = -1;

    // Three states are possible besides a real id: empty, kUnsavedId and kSplitUnsavedId.
    // has_value() is true for both markers, so it does not tell whether the order was saved.
    std::optional<std::int64_t> id;
    // Together with the defaults below, a fresh object is an offline, unpaid delivery order with
    // status None.
    OrderType type = OrderType::Delivery;
    std::optional<std::int64_t> branchId;
    std::optional<std::int64_t> businessEntityId;
    std::int64_t cookingTime = 0;
    double totalPrice = 0;
    double discount = 0;
    double change = 0;
    std::optional<std::string> note;
    OrderStatus orderStatus = OrderStatus::None;
    OrderMode mode = OrderMode::Offline;
    PaymentStatus paymentStatus = PaymentStatus::UnPaid;
    // Lines marked isDeleted can be in this list too, so its size is not always the number of
    // lines that remain.
    ImmList<OrderProductModel> orderProducts;
    ImmList<OrderPaymentModel> orderPaymentMethods;
    std::optional<EmployeeModel> updatedUser;
    std::optional<DateTime> created;
    std::optional<DateTime> updated;
    std::optional<DateTime> deadline;
    std::optional<DateTime> pickUpEta;
    std::int64_t dailyNumber = 0;
    // Can be empty or kNoCustomerId, and both stand for an order without customer; test for both
    // before using the id.
    std::optional<std::int64_t> customerId;
    bool useBonuses = false;
    // Both receipts are on unless switched off, so code that builds an order without printing has
    // to set the two flags to false.
    bool shouldPrintKitchenReceipt = true;
    bool shouldPrintCustomerReceipt = true;
    bool finalized = true;
    std::optional<std::string> reason;
    // Nothing in this struct ties the object to customerId; a change of customer concerns both.
    std::optional<CustomerUserModel> customer;
    std::optional<EmployeeModel> createdUser;
    std::optional<DeliveryDetails> deliveryDetails;
    std::optional<WoltDriveDetails> woltDriveDetails;
    std::optional<TablePostModel> table;
    std::int64_t timeElapsedInSeconds = 0;
    // Plain text and not an enum, so comparisons depend on the exact spelling, capital D included.
    std::string platformType = "UnDefined";
    std::optional<std::string> platformId;
    std::optional<std::string> clientName;
    std::optional<BoltOrderModel> boltOrderDetails;
    bool isReadyMode = false;
    std::optional<std::string> woltDriveAddress;
    std::optional<DateTime> woltPreorderTime;

    QV_RECORD(OrderPostDto)
    static auto fields() {
        using X = OrderPostDto;
        // The keys are spelled like the members, and only type is marked Required. A new member
        // needs its own entry here, otherwise it is missing from this description of the record.
        return std::make_tuple(
            field("id", &X::id), field("type", &X::type, Required), field("branchId", &X::branchId),
            field("businessEntityId", &X::businessEntityId), field("cookingTime", &X::cookingTime),
            field("totalPrice", &X::totalPrice), field("discount", &X::discount), field("change", &X::change),
            field("note", &X::note), field("orderStatus", &X::orderStatus), field("mode", &X::mode),
            field("paymentStatus", &X::paymentStatus), field("orderProducts", &X::orderProducts),
            field("orderPaymentMethods", &X::orderPaymentMethods), field("updatedUser", &X::updatedUser),
            field("created", &X::created), field("updated", &X::updated), field("deadline", &X::deadline),
            field("pickUpEta", &X::pickUpEta), field("dailyNumber", &X::dailyNumber),
            field("customerId", &X::customerId), field("useBonuses", &X::useBonuses),
            field("shouldPrintKitchenReceipt", &X::shouldPrintKitchenReceipt),
            field("shouldPrintCustomerReceipt", &X::shouldPrintCustomerReceipt),
            field("finalized", &X::finalized), field("reason", &X::reason), field("customer", &X::customer),
            field("createdUser", &X::createdUser), field("deliveryDetails", &X::deliveryDetails),
            field("woltDriveDetails", &X::woltDriveDetails), field("table", &X::table),
            field("timeElapsedInSeconds", &X::timeElapsedInSeconds), field("platformType", &X::platformType),
            field("platformId", &X::platformId), field("clientName", &X::clientName),
            field("boltOrderDetails", &X::boltOrderDetails), field("isReadyMode", &X::isReadyMode),
            field("woltDriveAddress", &X::woltDriveAddress), field("woltPreorderTime", &X::woltPreorderTime));
    }
};
