/*
 * Builds the three drawing functions the print jobs call for customer, kitchen and final report
 * images. The customer and kitchen functions share one session source, while the final report is
 * drawn from its data alone.
 */
#include "store/printer/receipt_renderers.h"

#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/final_report_receipt.h"
#include "widget/printer_check_widget/kitchen_receipt.h"

ReceiptRenderers ReceiptRenderers::layouts(std::function<ReceiptSession()> session) {
    // Called at each drawing, not once here, so a receipt shows the session as it is then; with no
    // source given, a default ReceiptSession is used.
    auto currentSession = [session] { return session ? session() : ReceiptSession{}; };
    ReceiptRenderers r;
    r.customer = [currentSession](
                     const OrderPostDto& order,
                     const std::optional<ImmList<TransactionModel>>& transactions) -> QCoro::Task<QImage> {
        co_return renderCustomerReceipt(order, transactions, currentSession());
    };
    r.kitchen =
        [currentSession](const OrderPostDto& order,
                         const ImmList<StationsPrinterModel>& activeStations) -> QCoro::Task<KitchenImage> {
        // The layout takes plain station ids, so an empty station list reaches it as an empty id
        // list.
        KitchenStationIds ids;
        ids.reserve(activeStations.size());
        for (const auto& station : activeStations)
            ids.push_back(station.id);
        auto rendered = renderKitchenReceipt(order, ids, currentSession());
        co_return KitchenImage{std::move(rendered.image), rendered.hasKitchenContent};
    };
    r.finalReport = [](const FinalReportDto& report) -> QCoro::Task<QImage> {
        co_return renderFinalReport(report);
    };
    return r;
}
