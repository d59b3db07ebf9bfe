#pragma once

#include "models/cashdesk/transaction_model.h"
#include "models/order/order_post_dto.h"
#include "models/printer/printer_model.h"
#include "models/report/final_report_dto.h"
#include "widget/printer_check_widget/receipt_session.h"

#include <QCoro/QCoroTask>
#include <QImage>

#include <functional>
#include <optional>

// A kitchen receipt and whether it holds anything to print: the layout picks
// the changed lines of the printer's stations and may end up with none.
struct KitchenImage {
    QImage image;
    bool hasContent = false;
};

// The receipt layouts, drawn 280 logical pixels wide at a ratio of 1.9 (532
// dots) on a transparent ground. The print jobs call these; tests plug in
// images of their own.
struct ReceiptRenderers {
    std::function<QCoro::Task<QImage>(const OrderPostDto& order,
                                      const std::optional<ImmList<TransactionModel>>& transactions)>
        customer;
    std::function<QCoro::Task<KitchenImage>(const OrderPostDto& order,
                                            const ImmList<StationsPrinterModel>& activeStations)>
        kitchen;
    std::function<QCoro::Task<QImage>(const FinalReportDto& report)> finalReport;

    // The receipt layouts, reading the session (branch texts, loyalty program,
    // signed-in user) at the moment each receipt is drawn.
    static ReceiptRenderers layouts(std::function<ReceiptSession()> session);
};
