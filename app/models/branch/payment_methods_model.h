#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

// A payment method of the branch. Its `name` is its kind: "Cash", "Card",
// "Online" and "Bonus" select behaviour and colour elsewhere.
struct PaymentMethodsModel {
    std::int64_t id = 0;
    std::string name;
    bool isOfflineActive = false;
    bool isOnlineActive = false;
    std::optional<std::int64_t> branchId;

    // ARGB tile colour of the method on the payment panels.
    std::uint32_t color(bool darkTheme) const;

    QV_RECORD(PaymentMethodsModel)
    static auto fields() {
        using X = PaymentMethodsModel;
        return std::make_tuple(field("id", &X::id, Required), field("name", &X::name, Required),
                               field("isOfflineActive", &X::isOfflineActive, Required),
                               field("isOnlineActive", &X::isOnlineActive, Required),
                               field("branchId", &X::branchId));
    }
};
