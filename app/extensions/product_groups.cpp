#include "extensions/product_groups.h"

#include "extensions/num_extension.h"

#include <algorithm>
#include <map>

namespace {

std::vector<OrderProductModel> sortedByCourse(const ImmList<OrderProductModel>& lines) {
    std::vector<OrderProductModel> sorted = lines.toVector();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.productIndex < b.productIndex; });
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.groupIndex < b.groupIndex; });
    return sorted;
}

} // namespace

std::vector<ProductGroupModel> productListToGroups(const ImmList<OrderProductModel>& lines) {
    std::map<std::int64_t, std::vector<OrderProductModel>> buckets;
    for (auto& line : sortedByCourse(lines))
        buckets[line.groupIndex].push_back(std::move(line));
    std::vector<ProductGroupModel> groups;
    groups.reserve(buckets.size());
    for (auto& [index, bucket] : buckets)
        groups.push_back(ProductGroupModel{ImmList<OrderProductModel>(std::move(bucket))});
    return groups;
}

std::vector<OrderProductModel> mergeProducts(const ImmList<OrderProductModel>& lines) {
    std::vector<OrderProductModel> merged;
    for (const auto& line : sortedByCourse(lines)) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const auto& m) { return m.productId == line.productId; });
        if (it == merged.end())
            merged.push_back(line);
        else
            *it = copyWith(*it, set(&OrderProductModel::quantity, it->quantity + line.quantity));
    }
    return merged;
}

Decimal OrderProductModelExtension::totalWithOpTaxtionsAndWoltDiscount(const OrderProductModel& line) {
    if (!line.product || !line.product->woltDetails)
        return Decimal(0);
    const auto& wolt = *line.product->woltDetails;
    const double a = line.woltDiscountedPrice.value_or(wolt.totalPrice);
    const double b = wolt.discountedPrice.value_or(wolt.price);
    return Decimal(static_cast<long>(line.quantity)) * (NumExtension::d(a) - NumExtension::d(b));
}
