#pragma once

#include "models/cashdesk/transaction_model.h"
#include "models/order/order_post_dto.h"
#include "utils/decimal.h"
#include "widget/printer_check_widget/receipt_session.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

struct CustomerOptionRow {
    QString label;
    std::int64_t quantity = 0;
    Decimal price;
    // price × quantity of the option alone: the line's quantity does not count.
    Decimal sum;
};

struct CustomerLineRow {
    QString name;
    std::int64_t quantity = 0;
    Decimal unitPrice;
    Decimal sum;
    std::vector<CustomerOptionRow> options;
};

// A label and its printed value in the right-aligned blocks.
struct ReceiptAmountRow {
    QString label;
    QString value;
    bool mediumValue = false;
    friend bool operator==(const ReceiptAmountRow&, const ReceiptAmountRow&) = default;
};

struct VatEntry {
    TaxModel tax;
    Decimal amount;
};

// Everything the customer receipt prints below its header, decided apart from drawing it.
struct CustomerReceiptContent {
    std::vector<CustomerLineRow> lines;
    std::vector<ReceiptAmountRow> totals;
    std::vector<ReceiptAmountRow> vat;
    // Payment rows of a paid order; "Tasumata" instead when the order is not paid.
    std::vector<ReceiptAmountRow> payments;
    bool unpaid = false;
    // The income bonus of a web-shop order with a customer: the loyalty box.
    std::optional<double> loyaltyBonus;
    QString qrLink;
    std::optional<QString> lowerText;
};

namespace CustomerReceipt {
// The first payment named "Bonus", else 0.
double bonusAmount(const OrderPostDto& order);
std::optional<double> deliveryPrice(const OrderPostDto& order);
Decimal unitPrice(const OrderProductModel& line, bool bolt, bool wolt);
// Scales product VAT by the share of the order that was not discounted.
Decimal discountFactor(const OrderPostDto& order);
// VAT per tax in the order taxes are first met.
std::vector<VatEntry> vatEntries(const OrderPostDto& order);
double incomeBonus(const OrderPostDto& order, const ReceiptSession& session);
// The tips link with the order's total, or empty (no link, or a link that is no URL).
QString qrLink(const OrderPostDto& order);
// New, then edited, then unchanged lines, none removed; equal lines merged.
std::vector<OrderProductModel> mergedLines(const OrderPostDto& order);
CustomerReceiptContent content(const OrderPostDto& order,
                               const std::optional<ImmList<TransactionModel>>& transactions,
                               const ReceiptSession& session);
} // namespace CustomerReceipt

// The bill the guest takes away.
QImage renderCustomerReceipt(const OrderPostDto& order,
                             const std::optional<ImmList<TransactionModel>>& transactions,
                             const ReceiptSession& session);
