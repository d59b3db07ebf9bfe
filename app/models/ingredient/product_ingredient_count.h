#pragma once

#include "models/core/localized_name.h"
#include "models/core/record.h"

// The total of one product (productId) or one option (ingredientId) over the
// orders in preparation. Unlike other names, a missing "name" is an empty map.
struct ProductIngredientCount {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> ingredientId;
    LocalizedNames nameTranslations;
    std::int64_t count = 0;

    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(ProductIngredientCount)
    static auto fields() {
        using X = ProductIngredientCount;
        return std::make_tuple(field("productId", &X::productId), field("ingredientId", &X::ingredientId),
                               keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations),
                               field("count", &X::count));
    }
};
