#pragma once

#include "models/core/record.h"
#include "models/order/order_product_model.h"

// One course of an order: the lines that share a groupIndex.
struct ProductGroupModel {
    ImmList<OrderProductModel> orderProducts;

    QV_RECORD(ProductGroupModel)
    static auto fields() {
        return std::make_tuple(field("orderProducts", &ProductGroupModel::orderProducts, WriteOnly));
    }
};
