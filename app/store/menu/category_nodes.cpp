/*
 * Flattens the parsed menu tree into QVariant maps, in the order of the tree. A node that holds a
 * category becomes a category entry; otherwise it is read as a group, whose children go through
 * the same helper as top-level categories.
 */
#include "store/menu/category_nodes.h"

namespace {

// A category without an id is given 0, since the map needs a plain number.
QVariantMap categoryEntry(const ProductCategoryDto& category, const std::string& language) {
    return {{QStringLiteral("isGroup"), false},
            {QStringLiteral("id"), QVariant::fromValue<qint64>(category.id.value_or(0))},
            {QStringLiteral("name"), QString::fromStdString(category.name(language))},
            {QStringLiteral("count"), static_cast<int>(category.products.size())}};
}

} // namespace

QVariantList categoryNodes(const std::vector<ParseCategoryModel>& tree, const std::string& languageCode) {
    QVariantList out;
    for (const auto& node : tree) {
        if (node.productCategoryDto) {
            out.append(categoryEntry(*node.productCategoryDto, languageCode));
            continue;
        }
        // This drops a node that is neither category nor group as well as a group with no
        // children, so the dereferences below always have a group.
        if (!node.parrentGroupModel || node.children.empty())
            continue;
        QVariantList children;
        for (const auto& child : node.children)
            children.append(categoryEntry(child, languageCode));
        out.append(QVariantMap{
            {QStringLiteral("isGroup"), true},
            {QStringLiteral("id"), QVariant::fromValue<qint64>(node.parrentGroupModel->id)},
            {QStringLiteral("name"), QString::fromStdString(node.parrentGroupModel->name(languageCode))},
            {QStringLiteral("children"), children}});
    }
    return out;
}
