/*
 * Gathers what the menu knows about one product: translated texts, prices with and without VAT, a
 * status per channel, and optional nested records for its option, tax and Wolt data. Prices are
 * stored as optional doubles, and the two end-price methods turn the chosen one into a Decimal for
 * order lines. The field list maps members to keys, and for prices the two differ in a way that is
 * easy to mix up.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/localized_name.h"
#include "models/core/record.h"
#include "models/menu/option_dto.h"
#include "models/menu/product_category_link_model.h"
#include "models/menu/tax_model.h"
#include "models/menu/wolt_details_dto.h"
#include "utils/decimal.h"

// A product of the branch's menu with its prices and statuses per channel.
// Prices travel under other keys: "totalPrice" is with VAT, "price" without.
struct ProductDto {
    std::optional<std::int64_t> id;
    LocalizedNames nameTranslations;
    // With VAT; the key "price" belongs to withoutVatPrice, not to this member.
    std::optional<double> price;
    std::optional<double> withoutVatPrice;
    // Follows the same crossing: this one goes by "totalBoltPrice", and "boltPrice" is the key of
    // the amount without VAT.
    std::optional<double> boltPrice;
    std::optional<double> withoutVatBoltPrice;
    std::optional<double> discountedPrice;
    std::optional<double> withoutVatDiscountedPrice;
    bool isManualPrice = false;
    std::optional<std::int64_t> branchId;
    // One integer despite the plural name; the list of category links is productCategoriesLink.
    std::optional<std::int64_t> productCategoryIds;
    std::optional<std::string> photoUrl;
    std::optional<std::string> smallPhotoUrl;
    bool willUseAsOption = false;
    // Absent is not empty: a product fetched without its links has none.
    std::optional<ImmList<ProductCategoryLinkModel>> productCategoriesLink;
    std::optional<OptionDto> productOption;
    std::optional<std::int64_t> stationId;
    std::optional<std::int64_t> fiscalizationEntityId;
    std::optional<TaxModel> taxes;
    std::optional<WoltDetailsDto> woltDetails;
    // Starts from the codec's own empty description rather than from a default-made map, unlike
    // the names above.
    LocalizedNames descriptionTranslations = LocalizedDescriptionCodec::emptyDescription();
    // This status and the two below start as Inactive, so a product built in code is not on sale
    // in any of them until set.
    ProductStatus posStatus = ProductStatus::Inactive;
    ProductStatus status = ProductStatus::Inactive;
    ProductStatus boltStatus = ProductStatus::Inactive;

    std::string name(const std::string& languageCode) const;
    std::string description(const std::string& languageCode) const;
    // The unit price of an order line: the discounted price when there is one (0 without any price).
    Decimal endPrice() const;
    // Chooses between the two amounts without VAT by the same rule as endPrice, independently of
    // it: if only the discount with VAT is set, this still returns the undiscounted amount.
    Decimal endWithoutVatPrice() const;
    // The total from the Wolt record; that record's discounted price is not considered.
    std::optional<double> woltPrice() const;

    QV_RECORD(ProductDto)
    static constexpr const char* textName = "ProductDto.get";
    static auto fields() {
        using X = ProductDto;
        // In keyed, the member's name comes first and the key second. The price members share one
        // type, so swapping two of them still compiles and silently exchanges amounts with and
        // without VAT.
        return std::make_tuple(
            field("id", &X::id),
            keyed<LoggedLocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required),
            keyed("price", "totalPrice", &X::price), keyed("withoutVatPrice", "price", &X::withoutVatPrice),
            keyed("boltPrice", "totalBoltPrice", &X::boltPrice),
            keyed("withoutVatBoltPrice", "boltPrice", &X::withoutVatBoltPrice),
            keyed("discountedPrice", "totalDiscountedPrice", &X::discountedPrice),
            keyed("withoutVatDiscountedPrice", "discountedPrice", &X::withoutVatDiscountedPrice),
            keyed("isManualPrice", "allowManualPrice", &X::isManualPrice), field("branchId", &X::branchId),
            field("productCategoryIds", &X::productCategoryIds), field("photoUrl", &X::photoUrl),
            field("smallPhotoUrl", &X::smallPhotoUrl),
            field("willUseAsOption", &X::willUseAsOption, Required),
            field("productCategoriesLink", &X::productCategoriesLink),
            field("productOption", &X::productOption), field("stationId", &X::stationId),
            field("fiscalizationEntityId", &X::fiscalizationEntityId), field("taxes", &X::taxes),
            field("woltDetails", &X::woltDetails),
            keyed<LocalizedDescriptionCodec>("descriptionTranslations", "description",
                                             &X::descriptionTranslations),
            field("posStatus", &X::posStatus), field("status", &X::status),
            field("boltStatus", &X::boltStatus));
    }
};
