/*
 * Describes the option side of a product or ingredient: its status, prices, unit, station and tax.
 * ProductDto and IngredientDto each hold one as an optional member, so an item without an option
 * has no such record. The name is kept as a set of translations and resolved by language only when
 * asked for.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/localized_name.h"
#include "models/core/record.h"
#include "models/menu/tax_model.h"

// How a product or an ingredient is sold as an addition to other products.
struct OptionDto {
    std::int64_t id = 0;
    OptionStatusEnum status = OptionStatusEnum::Active;
    LocalizedNames nameTranslations;
    double price = 0;
    double costPrice = 0;
    double incomePrice = 0;
    std::string units;
    std::optional<std::int64_t> stationId;
    std::optional<TaxModel> taxes;

    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(OptionDto)
    static constexpr const char* textName = "OptionDto.get";
    static auto fields() {
        using X = OptionDto;
        // The translations go by two names, the member's own and the key "name". Station and taxes
        // are the only fields here not marked Required.
        return std::make_tuple(
            field("id", &X::id, Required), field("status", &X::status, Required),
            keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required),
            field("price", &X::price, Required), field("costPrice", &X::costPrice, Required),
            field("incomePrice", &X::incomePrice, Required), field("units", &X::units, Required),
            field("stationId", &X::stationId), field("taxes", &X::taxes));
    }
};
