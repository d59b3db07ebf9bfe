/*
 * Names a kitchen station by id; products and options refer to it through their optional
 * stationId.
 */
#pragma once

#include "models/core/record.h"

// A kitchen station of the branch.
struct StationModel {
    std::int64_t id = 0;
    std::string name;

    QV_RECORD(StationModel)
    static auto fields() {
        return std::make_tuple(field("id", &StationModel::id, Required),
                               field("name", &StationModel::name, Required));
    }
};
