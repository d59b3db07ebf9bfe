/*
 * Checks how product, option, tax, status and station records are read from backend JSON, what
 * they compute, and how they are written. Names and descriptions arrive as JSON held in a text,
 * are decoded into an ordered map of languages and leave as objects, a form the readers accept as
 * well. A product with just the required keys serves the tests of defaults and fallbacks, while
 * the full product fixture serves the round trip and is the base for broken variants. Prices are
 * compared as decimals, so the result must match to the last digit.
 */
#include "models/menu/option_socket_event_dto.h"
#include "models/menu/product_dto.h"
#include "models/menu/product_status_dto.h"
#include "models/menu/station_model.h"
#include "models/order/product_option_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace {

// Renders the map in its stored order, so comparing the text checks the languages, their values
// and their sequence at once, including entries that are null or not a text.
std::string entriesOf(const LocalizedNames& names) {
    std::string out;
    ValueTraits<LocalizedNames>::text(out, names);
    return out;
}

// These two keys are enough for a product to be read. The name is a text that contains JSON, not a
// nested object, which is the form the decoding tests vary.
Json minimalProduct() {
    return Json{{"name", R"({"en": "Soup"})"}, {"willUseAsOption", false}};
}

} // namespace

TEST(ProductDto, ReadsTheBackendShapeAndWritesItBack) {
    const auto product = recordFromJson<ProductDto>(fixture("menu/product.json"));

    EXPECT_EQ(product.id, 101);
    EXPECT_EQ(entriesOf(product.nameTranslations), "{en: Tomato soup, et: Tomatisupp, ru: Суп\nдня}");
    EXPECT_EQ(product.price, 6.0);            // "totalPrice": with VAT
    EXPECT_EQ(product.withoutVatPrice, 4.92); // "price": without VAT
    EXPECT_EQ(product.boltPrice, 7.5);
    EXPECT_EQ(product.withoutVatBoltPrice, 6.15);
    EXPECT_EQ(product.discountedPrice, 5.5);
    EXPECT_EQ(product.withoutVatDiscountedPrice, 4.51);
    EXPECT_TRUE(product.isManualPrice);
    EXPECT_EQ(product.smallPhotoUrl, std::nullopt);
    // The optional is checked first because the lines below dereference it, and the size because
    // they index into the list.
    ASSERT_TRUE(product.productCategoriesLink);
    ASSERT_EQ(product.productCategoriesLink->size(), 2u);
    EXPECT_EQ((*product.productCategoriesLink)[0].productCategoryId, 12);
    // A link without a category id is kept in the list with an absent id; it is not dropped.
    EXPECT_EQ((*product.productCategoriesLink)[1].productCategoryId, std::nullopt);
    ASSERT_TRUE(product.productOption);
    EXPECT_EQ(product.productOption->name("et"), "Extra soup");
    EXPECT_EQ(product.productOption->taxes->type, TaxType::vat);
    EXPECT_EQ(product.fiscalizationEntityId, 0);
    EXPECT_EQ(product.woltDetails->status, ProductStatus::SoldOut);
    EXPECT_EQ(product.woltDetails->discountedPrice, std::nullopt);
    EXPECT_EQ(product.woltPrice(), 6.9);
    EXPECT_EQ(product.description("et"), "Basiilikuga");
    EXPECT_EQ(product.posStatus, ProductStatus::Active);
    EXPECT_EQ(product.status, ProductStatus::Inactive);
    EXPECT_EQ(product.boltStatus, ProductStatus::SoldOut);
    // The discounted price wins over the normal one when both are there: 5.5 over 6.0, and without
    // VAT 4.51 over 4.92.
    EXPECT_EQ(product.endPrice(), Decimal::parse("5.5"));
    EXPECT_EQ(product.endWithoutVatPrice(), Decimal::parse("4.51"));

    expectSameJson(recordToJson(product), fixture("menu/product.written.json"));
}

TEST(LocalizedName, DecodesTheNameTextWithItsFallbacks) {
    // entries is the decoded map as text, and expectedName is what a lookup in the given language
    // returns from it.
    struct Case {
        const char* nameText;
        const char* entries;
        const char* language;
        const char* expectedName;
    };
    // A lookup takes the entry of the language, else the first entry, else an empty text. A null
    // entry counts as missing, so "en" in {ru: Борщ, en: null} gives Борщ, but when the null entry
    // is itself the first the result is empty. Real line feeds are removed before decoding, as
    // JSON allows none inside a string: "Su", line feed, "pp" becomes Supp. An escaped \n is two
    // characters at that point and survives. A text that is no JSON object becomes one "en" entry
    // with the error name, while {} stays an empty map.
    const Case cases[] = {
        {R"({"en": "Soup", "et": "Supp"})", "{en: Soup, et: Supp}", "et", "Supp"},
        {R"({"en": "Soup", "et": "Supp"})", "{en: Soup, et: Supp}", "ru", "Soup"}, // first entry
        {R"({"et": "Supp", "en": "Soup"})", "{et: Supp, en: Soup}", "uk", "Supp"}, // order kept
        {R"({"et": null, "en": "Soup"})", "{et: null, en: Soup}", "et", ""}, // null → first, itself null
        {R"({"en": null, "et": "Supp"})", "{en: null, et: Supp}", "en", ""},
        {R"({"ru": "Борщ", "en": null})", "{ru: Борщ, en: null}", "en", "Борщ"},
        {"{\"en\":\n \"Soup\",\n\"et\": \"Su\npp\"}", "{en: Soup, et: Supp}", "et", "Supp"}, // raw line feeds
        {R"({"en": "Soup\nof the day"})", "{en: Soup\nof the day}", "en",
         "Soup\nof the day"},                                          // escaped stays
        {"Soup", "{en: no name error}", "et", "no name error"},        // not JSON
        {R"(["Soup"])", "{en: no name error}", "en", "no name error"}, // not an object
        {R"("Soup")", "{en: no name error}", "en", "no name error"},
        {"", "{en: no name error}", "en", "no name error"},
        {"{}", "{}", "en", ""},
        {R"({"en": 5})", "{en: 5}", "en", ""}, // not a text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameText);
        // Each case starts from a new product, so no name is carried over from the one before.
        Json json = minimalProduct();
        json["name"] = c.nameText;
        const auto product = recordFromJson<ProductDto>(json);
        EXPECT_EQ(entriesOf(product.nameTranslations), c.entries);
        EXPECT_EQ(product.name(c.language), c.expectedName);
        // Every record with a localised name reads it alike.
        Json option = {{"id", 1},        {"status", "Active"}, {"name", c.nameText}, {"price", 1},
                       {"costPrice", 0}, {"incomePrice", 1},   {"units", "pcs"}};
        // The option goes through the same table, so a change to the fallback rules in one record
        // alone would fail here.
        EXPECT_EQ(recordFromJson<OptionDto>(option).name(c.language), c.expectedName);
    }
}

TEST(LocalizedName, NamesAreWrittenAsObjectsInTheirOrder) {
    Json json = minimalProduct();
    json["name"] = R"({"et": "Supp", "en": "Soup"})";
    const Json written = recordToJson(recordFromJson<ProductDto>(json));
    expectSameJson(written["name"], Json::parse(R"({"et": "Supp", "en": "Soup"})"));
    // The input has no description, and it is still written, as one empty "en" entry.
    expectSameJson(written["description"], Json::parse(R"({"en": ""})"));
}

TEST(LocalizedName, WhatTheTerminalWroteReadsBack) {
    // A backend that stores the body as sent answers the object, not its text.
    Json json = minimalProduct();
    json["name"] = R"({"et": "Supp", "en": "Soup"})";
    json["description"] = R"({"en": "Hot"})";
    const auto product = recordFromJson<ProductDto>(json);
    // The written product has its name and description as objects, so this second read takes the
    // other input form. Both forms must lead to equal records.
    const auto again = recordFromJson<ProductDto>(recordToJson(product));
    EXPECT_EQ(again, product);
    // There is no "ru" entry, so the first one answers. Supp and not Soup shows that the order
    // survived both reading and writing.
    EXPECT_EQ(again.name("ru"), "Supp");
    EXPECT_EQ(again.description("en"), "Hot");
    Json option = {{"id", 1},       {"status", "Active"}, {"name", Json::parse(R"({"en": "Cheese"})")},
                   {"price", 1},    {"costPrice", 0},     {"incomePrice", 1},
                   {"units", "pcs"}};
    // Estonian is missing from the object, so the fallback to the first entry works the same as
    // for a name given as text.
    EXPECT_EQ(recordFromJson<OptionDto>(option).name("et"), "Cheese");
}

TEST(ProductDto, DescriptionRule) {
    struct Case {
        // Discarded is a state no parsed value in the table has, so it can mark "leave the key
        // out" and stay distinct from null, which is a case of its own.
        Json description; // discarded = key missing
        const char* entries;
        const char* inEstonian;
    };
    // Descriptions fall back more quietly than names. A missing, null, empty or undecodable one
    // becomes a single "en" entry with an empty text, not the error name, and {} gets that entry
    // too where a name would stay empty. In the last case "et" is null and also first, so the
    // lookup gives an empty text although "en" has one.
    const Case cases[] = {
        {Json(Json::value_t::discarded), "{en: }", ""},
        {nullptr, "{en: }", ""},
        {"{}", "{en: }", ""},
        {"not json", "{en: }", ""},
        {"[1, 2]", "{en: }", ""},
        {R"({"en": "Hot", "et": "Kuum"})", "{en: Hot, et: Kuum}", "Kuum"},
        {"{\"en\": \"Ho\nt\"}", "{en: Hot}", "Hot"},
        {R"({"et": null, "en": "Hot"})", "{et: null, en: Hot}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.dump());
        Json json = minimalProduct();
        // Adding the key with a discarded value would not be the same as leaving it out, so that
        // case skips the assignment.
        if (!c.description.is_discarded())
            json["description"] = c.description;
        const auto product = recordFromJson<ProductDto>(json);
        EXPECT_EQ(entriesOf(product.descriptionTranslations), c.entries);
        EXPECT_EQ(product.description("et"), c.inEstonian);
    }
}

TEST(ProductDto, DefaultsAndTheKeysAlwaysWritten) {
    const auto product = recordFromJson<ProductDto>(minimalProduct());
    // A product whose status is not given counts as Inactive on all three fields, so missing data
    // does not put it on sale.
    EXPECT_EQ(product.posStatus, ProductStatus::Inactive);
    EXPECT_EQ(product.status, ProductStatus::Inactive);
    EXPECT_EQ(product.boltStatus, ProductStatus::Inactive);
    EXPECT_FALSE(product.isManualPrice);
    EXPECT_FALSE(product.productCategoriesLink.has_value()); // absent, not empty
    // The absence is kept here, unlike for the end prices, which turn into 0 when nothing is set.
    EXPECT_FALSE(product.woltPrice().has_value());

    // Prices, links and other absent optionals are left out. The three statuses, the manual price
    // flag and the description are written although the input had none of them.
    expectSameJson(recordToJson(product), Json::parse(R"({"name": {"en": "Soup"}, "allowManualPrice": false,
        "willUseAsOption": false, "description": {"en": ""}, "posStatus": "Inactive", "status": "Inactive",
        "boltStatus": "Inactive"})"));

    // An empty list of links is kept and written: absent and empty differ.
    Json withEmpty = minimalProduct();
    withEmpty["productCategoriesLink"] = Json::array();
    const auto emptyLinks = recordFromJson<ProductDto>(withEmpty);
    ASSERT_TRUE(emptyLinks.productCategoriesLink.has_value());
    EXPECT_TRUE(emptyLinks.productCategoriesLink->empty());
    EXPECT_NE(emptyLinks, product);
    EXPECT_EQ(recordToJson(emptyLinks)["productCategoriesLink"], Json::array());
    // Setting the field to nullopt removes the list and must bring back a record equal to the one
    // read without the key.
    EXPECT_EQ(copyWith(emptyLinks, set(&ProductDto::productCategoriesLink, std::nullopt)), product);
}

TEST(ProductDto, EndPrices) {
    struct Case {
        std::optional<double> price, discounted, withoutVat, withoutVatDiscounted;
        const char* end;
        const char* endWithoutVat;
    };
    // Each end price is the discounted value if present, else the normal one, else 0, and the pair
    // with VAT is resolved apart from the pair without. The second row has no discounts and gives
    // 5 and 4.1; the third has nothing but discounts and gives 4.5 and 3.69.
    const Case cases[] = {
        {5, 4.5, 4.1, 3.69, "4.5", "3.69"},
        {5, std::nullopt, 4.1, std::nullopt, "5", "4.1"},
        {std::nullopt, 4.5, std::nullopt, 3.69, "4.5", "3.69"},
        {0.1, std::nullopt, 0.3, std::nullopt, "0.1", "0.3"}, // exact decimals of the shortest text
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "0", "0"},
    };
    for (const auto& c : cases) {
        const ProductDto p{.price = c.price,
                           .withoutVatPrice = c.withoutVat,
                           .discountedPrice = c.discounted,
                           .withoutVatDiscountedPrice = c.withoutVatDiscounted};
        // The double 0.1 is not exactly one tenth, so a direct conversion of its binary value
        // would not equal the parsed "0.1".
        EXPECT_EQ(p.endPrice(), Decimal::parse(c.end)) << c.end;
        EXPECT_EQ(p.endWithoutVatPrice(), Decimal::parse(c.endWithoutVat)) << c.endWithoutVat;
    }
    // A hand-entered price is a copy whose prices both hold it.
    const auto manual = copyWith(ProductDto{.price = 5, .discountedPrice = 4.5},
                                 set(&ProductDto::price, 7.25), set(&ProductDto::discountedPrice, 7.25));
    // Changing the price alone would leave the discount of 4.5 in front, and the end price would
    // still be 4.5. Both fields therefore have to be replaced together.
    EXPECT_EQ(manual.endPrice(), Decimal::parse("7.25"));
}

TEST(ProductRecords, BadInputNamesTheField) {
    struct Case {
        const char* patch; // replaces keys of the product fixture
        const char* path;
    };
    // A patch replaces a whole top-level value and does not merge into it, so {"id": 55} leaves an
    // option with no status. Where both id and status are missing, the id is reported. Status
    // texts must match exactly, including case, and a list given where one record belongs fails at
    // the field itself, without a position.
    const Case cases[] = {
        {R"({"name": null})", "name"},
        {R"({"name": ["Soup"]})", "name"}, // neither a text nor the object
        {R"({"willUseAsOption": null})", "willUseAsOption"},
        {R"({"description": 5})", "description"},
        {R"({"totalPrice": "6"})", "totalPrice"},
        {R"({"posStatus": "active"})", "posStatus"},
        {R"({"boltStatus": "Paused"})", "boltStatus"},
        {R"({"productCategoriesLink": [{"id": "x"}]})", "productCategoriesLink[0].id"},
        {R"({"productCategoriesLink": {}})", "productCategoriesLink"},
        {R"({"productOption": {"id": 55}})", "productOption.status"},
        {R"({"productOption": {"id": 55, "status": "SoldOut"}})", "productOption.status"},
        {R"({"productOption": {"name": "{}"}})", "productOption.id"},
        {R"({"taxes": {"type": "VAT"}})", "taxes.type"},
        {R"({"taxes": [{"id": 1}]})", "taxes"},
        {R"({"woltDetails": {"id": 1, "productId": 1, "incomePrice": 1, "totalPrice": 1, "price": 1}})",
         "woltDetails.status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        // The fixture is taken anew for each case, so that one patch cannot break the next.
        Json json = fixture("menu/product.json");
        // The patch needs a name of its own: items() refers to the object, and a temporary could
        // be gone before the loop body runs.
        const Json patch = Json::parse(c.patch);
        for (const auto& [key, value] : patch.items())
            json[key] = value;
        expectReadFailsAt<ProductDto>(json, c.path);
    }
}

TEST(ProductRecords, TextFormsNameTheNamedConstruction) {
    const auto product = recordFromJson<ProductDto>(fixture("menu/product.json"));
    const std::string text = toText(product);
    EXPECT_EQ(text.rfind("ProductDto.get(id: 101, nameTranslations: {en: Tomato soup, et: Tomatisupp", 0), 0u)
        << text;
    // A nested record is printed in full with its own type name and construction, and an absent
    // value, checked below, is printed as null.
    EXPECT_NE(text.find("productOption: OptionDto.get(id: 55, status: OptionStatusEnum.Active"),
              std::string::npos);
    EXPECT_NE(text.find("smallPhotoUrl: null"), std::string::npos);
    // Records built by hand show the same form: an unset optional appears as null, while the
    // product id of the status record starts at 0.
    EXPECT_EQ(toText(ProductOptionDto{.id = 3}).rfind("ProductOptionDto.get(id: 3, productId: null", 0), 0u);
    EXPECT_EQ(toText(ProductStatusDto{}).rfind("ProductStatusDto.updateStatus(productId: 0", 0), 0u);
}

TEST(ProductRecords, EqualTaxesGroupTogether) {
    // The percentage is first the integer 22 and then 22.0. Both must read to the same number, so
    // that the two taxes are equal, hash alike and share one key.
    const Json tax = Json::parse(R"({"id": 1, "name": "VAT", "percentage": 22, "type": "vat"})");
    std::unordered_map<TaxModel, int> groups;
    groups[recordFromJson<TaxModel>(tax)] += 1;
    Json same = tax;
    same["percentage"] = 22.0;
    groups[recordFromJson<TaxModel>(same)] += 1;
    groups[TaxModel{.id = 2}] += 1;
    // The size is checked before the lookup below, because operator[] adds a missing key and would
    // change the count. Two equal taxes and one with another id leave 2 groups.
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[recordFromJson<TaxModel>(tax)], 2);
}

TEST(ProductStatusDto, WritesAllThreeKeys) {
    // This record is built here and not read, since the test is about the body that goes out;
    // statuses and platforms are written by their names.
    const ProductStatusDto dto{
        .productId = 7, .status = ProductStatus::SoldOut, .type = ProductPlatform::Wolt};
    expectSameJson(recordToJson(dto),
                   Json::parse(R"({"productId": 7, "status": "SoldOut", "type": "Wolt"})"));
}

TEST(OptionSocketEventDto, NamesTheOwnerByItsType) {
    // TypeId holds the id of the owner, and OptionType says whether that is an ingredient or a
    // product, so neither is enough without the other.
    const auto ingredient = fromJsonText<OptionSocketEventDto>(
        R"({"Id": 55, "TypeId": 12, "OptionType": "Ingredient", "Status": "Inactive"})");
    EXPECT_EQ(ingredient.id, 55);
    EXPECT_EQ(ingredient.typeId, 12);
    EXPECT_EQ(ingredient.optionType, OptionType::Ingredient);
    EXPECT_EQ(ingredient.status, OptionStatusEnum::Inactive);
    EXPECT_EQ(fromJsonText<OptionSocketEventDto>(
                  R"({"Id": 55, "TypeId": 12, "OptionType": "Product", "Status": "Active"})")
                  .optionType,
              OptionType::Product);
    EXPECT_THROW(fromJsonText<OptionSocketEventDto>(
                     R"({"id": 55, "TypeId": 12, "OptionType": "Product", "Status": "Active"})"),
                 JsonReadError); // keys are capitalised
    EXPECT_THROW(fromJsonText<OptionSocketEventDto>(
                     R"({"Id": 55, "TypeId": 12, "OptionType": "Dish", "Status": "Active"})"),
                 JsonReadError);
}

TEST(ProductOptionDto, WritesQuantityAlwaysAndTheRestWhenPresent) {
    // An absent quantity reads as 0 and is written as 0, while the other absent fields stay out of
    // the output.
    const auto option = fromJsonText<ProductOptionDto>(R"({"id": 9})");
    EXPECT_EQ(option.quantity, 0);
    EXPECT_FALSE(option.option.has_value());
    expectSameJson(recordToJson(option), Json::parse(R"({"id": 9, "quantity": 0})"));

    // With every field present nothing may be dropped. The option's name goes in as a text and
    // comes out as an object, and the quantity stays an integer while the group quantity is
    // expected as 1.0.
    const auto full =
        fromJsonText<ProductOptionDto>(R"({"id": 9, "productId": 101, "orderId": 5, "optionId": 55,
        "quantity": 2, "optionGroupQuantity": 1, "price": 1.5, "option": {"id": 55, "status": "Active",
        "name": "{\"en\": \"Cheese\"}", "price": 1.5, "costPrice": 0.5, "incomePrice": 1, "units": "g"}})");
    expectSameJson(recordToJson(full),
                   Json::parse(R"({"id": 9, "productId": 101, "orderId": 5, "optionId": 55,
        "quantity": 2, "optionGroupQuantity": 1.0, "price": 1.5, "option": {"id": 55, "status": "Active",
        "name": {"en": "Cheese"}, "price": 1.5, "costPrice": 0.5, "incomePrice": 1.0, "units": "g"}})"));
    EXPECT_EQ(full.option->name("ru"), "Cheese");
}

TEST(StationModel, ReadsIdAndName) {
    // The second station has a key the record does not know, which must be ignored and not fail
    // the read. The name, however, is required.
    const auto page = Json::parse(R"([{"id": 4, "name": "Grill"}, {"id": 5, "name": "Bar", "branchId": 3}])");
    EXPECT_EQ(ValueTraits<ImmList<StationModel>>::read(page)[1].name, "Bar");
    EXPECT_THROW(fromJsonText<StationModel>(R"({"id": 4})"), JsonReadError);
}
