#pragma once

#include "models/order/product_group_model.h"
#include "utils/decimal.h"

#include <vector>

// Cuts an order's lines into courses: one per distinct groupIndex, ascending;
// lines in a course by ascending productIndex (stable). Every view and the
// change detection group through this, so equal orders group alike.
std::vector<ProductGroupModel> productListToGroups(const ImmList<OrderProductModel>& lines);

// Folds equal lines (one product, one price, the same options) into the first of them in
// course order, summing the quantities of the lines and of their options; lines that differ
// stay apart, so the rows add up to what the lines are worth.
std::vector<OrderProductModel> mergeProducts(const ImmList<OrderProductModel>& lines);

namespace OrderProductModelExtension {
// quantity × (Wolt unit price − Wolt base price), for the Wolt VAT block of the
// customer receipt. A line without its product's Wolt details counts as 0.
Decimal totalWithOpTaxtionsAndWoltDiscount(const OrderProductModel& line);
} // namespace OrderProductModelExtension
