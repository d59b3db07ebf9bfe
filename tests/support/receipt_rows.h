#pragma once

#include "utils/decimal.h"
#include "widget/printer_check_widget/customer_receipt.h"

// What a customer receipt's rows add up to: each line with its options.
inline Decimal receiptRowsSum(const CustomerReceiptContent& receipt) {
    Decimal rows;
    for (const auto& line : receipt.lines) {
        rows += line.sum;
        for (const auto& o : line.options)
            rows += o.sum;
    }
    return rows;
}
