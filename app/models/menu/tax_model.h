#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// A tax of a product or option. Receipts group VAT amounts by equal tax records.
struct TaxModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<double> percentage;
    std::optional<TaxType> type;

    QV_RECORD(TaxModel)
    static auto fields() {
        return std::make_tuple(field("id", &TaxModel::id), field("name", &TaxModel::name),
                               field("percentage", &TaxModel::percentage), field("type", &TaxModel::type));
    }
};
