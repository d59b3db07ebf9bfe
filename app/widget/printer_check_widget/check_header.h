#pragma once

#include "models/cashdesk/transaction_model.h"
#include "models/order/order_post_dto.h"
#include "widget/printer_check_widget/receipt_canvas.h"
#include "widget/printer_check_widget/receipt_session.h"

#include <QString>

#include <optional>

enum class CheckForm { Kitchen, Customer };

// What the header of a receipt says, decided apart from drawing it.
struct CheckHeaderContent {
    std::optional<QString> upperText;
    std::optional<QString> platform; // "BOLT" / "WOLT"
    QString platformId;              // in the inverse box under the platform
    std::optional<QString> caption;  // "Arve number" (customer form)
    QString numberText;              // the inverse box of the number row
    QString typeImage;               // resource path of the order-type picture
    QString typeWord;
    std::optional<QString> tableName; // kitchen form
    std::optional<QString> customerData;
    std::optional<QString> cashier; // customer form
    QString timeLabel;
    QString timeValue;
};

namespace CheckHeader {
std::optional<QString> customerName(const OrderPostDto& order);
std::optional<QString> phoneNumber(const OrderPostDto& order);
// `transactions`: the order's, fetched for a paid order; a bill of a sale is dated by them.
CheckHeaderContent content(const OrderPostDto& order, CheckForm form, const ReceiptSession& session,
                           const std::optional<ImmList<TransactionModel>>& transactions = std::nullopt);
// Draws the header at the canvas's running height.
void paint(ReceiptCanvas& canvas, const CheckHeaderContent& header, CheckForm form);
// White bold text on a black box with margins 5 × 2; returns the box size.
QSizeF inverseBoxSize(const QString& text);
void paintInverseBox(ReceiptCanvas& canvas, QPointF topLeft, const QString& text);
} // namespace CheckHeader
