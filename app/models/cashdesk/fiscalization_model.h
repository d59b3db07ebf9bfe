#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

// A fiscalization entity of the branch, looked up by id on the payment panel.
struct FiscalizationModel {
    std::int64_t id = 0;
    std::string name;
    // Opaque backend data carried back unchanged; a licence key, so never shown in logs.
    std::optional<std::string> licenseKey;

    QV_RECORD(FiscalizationModel)
    static auto fields() {
        using X = FiscalizationModel;
        return std::make_tuple(field("id", &X::id, Required), field("name", &X::name, Required),
                               field("licenseKey", &X::licenseKey, Secret));
    }
};
