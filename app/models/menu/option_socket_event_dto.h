#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// The hub payload of an option status change; `typeId` is the product or the
// ingredient that owns the option, as `optionType` says.
struct OptionSocketEventDto {
    std::int64_t id = 0;
    std::int64_t typeId = 0;
    OptionType optionType = OptionType::Product;
    OptionStatusEnum status = OptionStatusEnum::Active;

    QV_RECORD(OptionSocketEventDto)
    static auto fields() {
        using X = OptionSocketEventDto;
        return std::make_tuple(keyed("id", "Id", &X::id, Required),
                               keyed("typeId", "TypeId", &X::typeId, Required),
                               keyed("optionType", "OptionType", &X::optionType, Required),
                               keyed("status", "Status", &X::status, Required));
    }
};
