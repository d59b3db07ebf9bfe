/*
 * Resolves a product's texts by language and picks the price that applies.
 */
#include "models/menu/product_dto.h"

#include "extensions/num_extension.h"

std::string ProductDto::name(const std::string& languageCode) const {
    return localized_name::lookup(nameTranslations, languageCode);
}

std::string ProductDto::description(const std::string& languageCode) const {
    return localized_name::lookup(descriptionTranslations, languageCode);
}

// The choice goes by presence, not by size: price 12 with discount 9.5 gives 9.5, and a discounted
// price of 0 gives 0 rather than 12.
Decimal ProductDto::endPrice() const {
    const auto v = discountedPrice ? discountedPrice : price;
    return v ? NumExtension::d(*v) : Decimal(0);
}

Decimal ProductDto::endWithoutVatPrice() const {
    const auto v = withoutVatDiscountedPrice ? withoutVatDiscountedPrice : withoutVatPrice;
    return v ? NumExtension::d(*v) : Decimal(0);
}

// Empty without Wolt data, which differs from a price of 0.
std::optional<double> ProductDto::woltPrice() const {
    if (!woltDetails)
        return std::nullopt;
    return woltDetails->totalPrice;
}
