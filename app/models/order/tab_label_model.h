#pragma once

#include "constants/ui_enums.h"
#include "models/core/record.h"

// The label of one tab of an order screen with its progress.
struct TabLabelModel {
    std::string label;
    OrderTabBarType type = OrderTabBarType::RECEIPT;
    OrderTabStatus status = OrderTabStatus::Pending;

    QV_RECORD(TabLabelModel)
    static auto fields() {
        using X = TabLabelModel;
        return std::make_tuple(field("label", &X::label, NotInJson), field("type", &X::type, NotInJson),
                               field("status", &X::status, NotInJson));
    }
};
