/*
 * Carries an order's data into the create request: type and mode, amounts, statuses, product
 * lines, payments, and the customer, delivery or table details. The lines and payments are nested
 * lists of records, and parts that do not apply to an order stay absent. The whole field list is
 * marked WriteOnly, so the record serves for sending and not for reading an order back.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"
#include "models/order/delivery_details.h"
#include "models/order/order_payment_model.h"
#include "models/order/order_product_model.h"
#include "models/order/table_post_model.h"

// The body of a create-order request; built only from an order by toCreateOrderDto.
struct CreateOrderDto {
    // The defaults from here on describe an unpaid offline delivery without order status; code
    // that fills the record must set whatever differs.
    OrderType type = OrderType::Delivery;
    OrderMode mode = OrderMode::Offline;
    std::optional<std::int64_t> branchId;
    std::optional<std::int64_t> businessEntityId;
    std::string platformType;
    std::int64_t cookingTime = 0;
    // Amounts are plain doubles here, while the product's end prices are Decimal, so a conversion
    // lies between the two.
    double totalPrice = 0;
    double discount = 0;
    double change = 0;
    std::optional<std::string> note;
    OrderStatus orderStatus = OrderStatus::None;
    PaymentStatus paymentStatus = PaymentStatus::UnPaid;
    ImmList<OrderProductModel> orderProducts;
    ImmList<OrderPaymentModel> orderPaymentMethods;
    std::optional<DateTime> deadline;
    std::optional<std::int64_t> customerId;
    bool useBonuses = false;
    std::optional<std::string> reason;
    // Delivery details and table are independent optionals; nothing in this type ties their
    // presence to the order type, so whoever fills the record has to keep them consistent.
    std::optional<DeliveryDetails> deliveryDetails;
    std::optional<TablePostModel> table;
    std::optional<std::string> clientName;
    bool isReadyMode = false;

    QV_RECORD(CreateOrderDto)
    static auto fields() {
        using X = CreateOrderDto;
        // A member added above is not sent until it is listed here too, and it needs the WriteOnly
        // mark like its neighbours.
        return std::make_tuple(
            field("type", &X::type, WriteOnly), field("mode", &X::mode, WriteOnly),
            field("branchId", &X::branchId, WriteOnly),
            field("businessEntityId", &X::businessEntityId, WriteOnly),
            field("platformType", &X::platformType, WriteOnly),
            field("cookingTime", &X::cookingTime, WriteOnly), field("totalPrice", &X::totalPrice, WriteOnly),
            field("discount", &X::discount, WriteOnly), field("change", &X::change, WriteOnly),
            field("note", &X::note, WriteOnly), field("orderStatus", &X::orderStatus, WriteOnly),
            field("paymentStatus", &X::paymentStatus, WriteOnly),
            field("orderProducts", &X::orderProducts, WriteOnly),
            field("orderPaymentMethods", &X::orderPaymentMethods, WriteOnly),
            field("deadline", &X::deadline, WriteOnly), field("customerId", &X::customerId, WriteOnly),
            field("useBonuses", &X::useBonuses, WriteOnly), field("reason", &X::reason, WriteOnly),
            field("deliveryDetails", &X::deliveryDetails, WriteOnly), field("table", &X::table, WriteOnly),
            field("clientName", &X::clientName, WriteOnly), field("isReadyMode", &X::isReadyMode, WriteOnly));
    }
};
