/*
 * Turns recipe entries into table rows and writes a row's quantity as text. Both factory methods
 * pass through one template, so ingredients and semi-finished products follow the same rules for
 * absent values.
 */
#include "widget/ingredients_dialog/ingredient_table_item.h"

#include <charconv>
#include <cmath>

namespace {

template <class Named>
IngredientTableItem itemOf(std::optional<double> quantity, const std::optional<Named>& named) {
    IngredientTableItem item;
    item.quantity = quantity.value_or(0);
    if (named) {
        item.name = named->name;
        // The flowchart units win over the plain unit; with neither, the unit stays empty.
        item.unit = named->flowchartUnits.value_or(named->unit.value_or(""));
    }
    return item;
}

std::string shortestNumber(double value) {
    // The bound keeps the cast within the range of long long, and the finite check keeps NaN and
    // infinity away from it.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    // to_chars writes no terminating zero, so the text must end at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

IngredientTableItem IngredientTableItem::fromProductIngredient(const ProductIngredientDto& entry) {
    return itemOf(entry.quantity, entry.ingredient);
}

IngredientTableItem IngredientTableItem::fromProductSemiProduct(const ProductSemiProductDto& entry) {
    return itemOf(entry.quantity, entry.semiFinishedProduct);
}

QString IngredientTableItem::quantityText() const {
    return QString::fromStdString(shortestNumber(quantity) + " " + unit);
}
