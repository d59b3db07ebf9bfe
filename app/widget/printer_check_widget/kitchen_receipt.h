#pragma once

#include "models/order/order_post_dto.h"
#include "widget/printer_check_widget/receipt_session.h"

#include <QImage>

#include <cstdint>
#include <vector>

// The ids of a kitchen printer's active stations.
using KitchenStationIds = std::vector<std::int64_t>;

// One printed line of a kitchen receipt with the options that go to this printer.
struct KitchenLine {
    OrderProductModel line;
    std::vector<ProductOptionDto> options;
};

// One printed course: `index` counts every course of the order, printed or not.
struct KitchenCourse {
    int index = 0;
    bool showHeader = false;
    std::vector<KitchenLine> lines;
};

// What one kitchen printer gets of an order.
struct KitchenReceiptContent {
    std::vector<KitchenCourse> courses;
    // Options of this printer's stations on unchanged lines of other stations.
    std::vector<ProductOptionDto> extraOptions;
    // Whether the receipt is worth printing at all.
    bool hasKitchenContent = false;
};

namespace KitchenReceipt {
bool lineBelongs(const OrderProductModel& line, const KitchenStationIds& stations);
bool optionBelongs(const ProductOptionDto& option, const KitchenStationIds& stations);
// New, edited, unchanged, then deleted lines; a line with several marks is listed once per mark.
std::vector<OrderProductModel> productList(const OrderPostDto& order);
KitchenReceiptContent content(const OrderPostDto& order, const KitchenStationIds& stations);
} // namespace KitchenReceipt

struct KitchenReceiptImage {
    QImage image;
    bool hasKitchenContent = false;
};

// The kitchen receipt of `order` for a printer with these active stations.
KitchenReceiptImage renderKitchenReceipt(const OrderPostDto& order, const KitchenStationIds& stations,
                                         const ReceiptSession& session);
