/*
 * Turns order lines into grouped rows for QML and works out where a dragged line or group lands.
 * The rows come from a live OrderProductsState when one is set, otherwise from a plain list of
 * lines. A new source, a change in the live state or a change of language leads to rebuild(),
 * which makes the whole list anew and then emits groupsChanged.
 */
#include "pages/single_offline_order_page/widgets/product_groups_view.h"

#include "extensions/product_groups.h"
#include "pages/dine_in_page/widget/dishe_row.h"
#include "providers/translation/translation_service.h"

#include <algorithm>

ProductGroupsView::ProductGroupsView(QObject* parent) : QObject(parent) {
    // Names follow the display language.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &ProductGroupsView::rebuild);
}

QVariant ProductGroupsView::productsValue(const ImmList<OrderProductModel>& lines) {
    return QVariant::fromValue(lines);
}

QVariantList ProductGroupsView::groupRows(const std::vector<ProductGroupModel>& groups, int selectedIndex) {
    const std::string language = TranslationService::instance().languageCode().toStdString();
    QVariantList out;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        QVariantList lines;
        const auto& products = groups[g].orderProducts;
        for (std::size_t i = 0; i < products.size(); ++i) {
            QVariantMap row = DisheRow::of(products[i], language);
            row.insert(QStringLiteral("lineIndex"), static_cast<int>(i));
            row.insert(QStringLiteral("groupIndex"), static_cast<int>(g));
            // The group is part of the key, so product 7 in group 2 gives "slidable_7_2" and
            // differs from the same product in group 3.
            row.insert(QStringLiteral("slidableKey"),
                       QStringLiteral("slidable_%1_%2").arg(products[i].productId).arg(g));
            lines.append(row);
        }
        out.append(
            QVariantMap{{QStringLiteral("index"), static_cast<int>(g)},
                        {QStringLiteral("isSelected"), static_cast<int>(g) == selectedIndex},
                        {QStringLiteral("key"), QString::number(std::hash<ProductGroupModel>{}(groups[g]))},
                        {QStringLiteral("lines"), lines}});
    }
    return out;
}

qreal ProductGroupsView::dragHandleReach(qreal screenWidth) {
    // Never negative: a width of 1325 gives 500 - 330 = 170, and widths up to 874.5 give 0.
    return std::max<qreal>(0, screenWidth / 2.65 - 330);
}

int ProductGroupsView::lineDropIndex(int oldLineIndex, int oldGroupIndex, int position, int newGroupIndex) {
    return oldGroupIndex == newGroupIndex && position > oldLineIndex ? position - 1 : position;
}

int ProductGroupsView::groupDropIndex(int oldGroupIndex, int position) {
    // The same shift for whole groups: group 0 dropped at 2 lands at 1, while group 2 dropped at 0
    // stays at 0.
    return position > oldGroupIndex ? position - 1 : position;
}

void ProductGroupsView::setOrderProductsState(OrderProductsState* state) {
    if (m_state == state)
        return;
    // The former state must be disconnected first, or its changes would go on triggering rebuilds
    // here.
    if (m_stateConnection)
        disconnect(m_stateConnection);
    m_state = state;
    if (state)
        m_stateConnection = connect(state, &OrderProductsState::changed, this, &ProductGroupsView::rebuild);
    emit sourceChanged();
    rebuild();
}

void ProductGroupsView::setProducts(const QVariant& products) {
    m_products = products;
    emit sourceChanged();
    rebuild();
}

void ProductGroupsView::rebuild() {
    if (m_state)
        m_groups = groupRows(m_state->productGroups(), m_state->selectedProductGroupIndex());
    else if (m_products.canConvert<ImmList<OrderProductModel>>())
        m_groups = groupRows(productListToGroups(m_products.value<ImmList<OrderProductModel>>()), -1);
    else
        m_groups.clear();
    emit groupsChanged();
}
