#pragma once

#include "models/cashdesk/transaction_model.h"
#include "models/order/order_post_dto.h"
#include "models/printer/printer_model.h"
#include "models/report/final_report_dto.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

// A kitchen receipt and whether it holds anything to print: the layout picks
// the changed lines of the printer's stations and may end up with none.
struct KitchenImage {
    QImage image;
    bool hasContent = false;
};

// The receipt layouts, drawn 280 logical pixels wide at a ratio of 1.9 (532
// dots) on a transparent ground. The print jobs call these; the layouts plug in.
struct ReceiptRenderers {
    std::function<QCoro::Task<QImage>(const OrderPostDto& order,
                                      const std::optional<ImmList<TransactionModel>>& transactions)>
        customer;
    std::function<QCoro::Task<KitchenImage>(const OrderPostDto& order,
                                            const ImmList<StationsPrinterModel>& activeStations)>
        kitchen;
    std::function<QCoro::Task<QImage>(const FinalReportDto& report)> finalReport;

    // Plain text receipts, until the real layouts are plugged in.
    static ReceiptRenderers plain();
};

namespace receipt {
constexpr int logicalWidth = 280;
constexpr qreal pixelRatio = 1.9;
constexpr qreal receiptMaxHeight = 1'000'000;
constexpr qreal finalReportMaxHeight = 4'000;

// An image 532 dots wide and `logicalHeight` (at most `maxLogicalHeight`)
// logical pixels high with a transparent ground, painted in logical pixels.
QImage paint(qreal logicalHeight, qreal maxLogicalHeight, const std::function<void(QPainter&)>& draw);

// One text line under the other.
QImage textLines(const QStringList& lines, qreal maxLogicalHeight = receiptMaxHeight);
} // namespace receipt
