/*
 * Holds two arrays of product filters with one slot per sales channel, and tests products against
 * the applied one. Panel choices go through setEditedAll() into the edited array, applying copies
 * them over the applied array, and closing copies the applied ones back. A channel's enum value is
 * its array index, so the values must stay within 0 to 3.
 */
#include "store/edit_menu_filter/edit_menu_filter_state.h"

#include "extensions/enum_extensions.h"

#include <algorithm>

ProductStatus channelStatus(const ProductDto& product, ProductPlatform channel) {
    switch (channel) {
    case ProductPlatform::Pos:
        return product.posStatus;
    case ProductPlatform::Shop:
        // The product's plain status field is the one for Shop.
        return product.status;
    case ProductPlatform::Bolt:
        return product.boltStatus;
    case ProductPlatform::Wolt:
        return product.woltDetails ? product.woltDetails->status : ProductStatus::Inactive;
    }
    return ProductStatus::Inactive;
}

void EditMenuFilterState::setShowDialog(bool show) {
    if (show == m_showDialog)
        return;
    m_showDialog = show;
    emit showDialogChanged();
}

bool EditMenuFilterState::hasFilters() const {
    return std::any_of(m_applied.begin(), m_applied.end(),
                       [](ProductFilter f) { return f != ProductFilter::ALL; });
}

ProductFilter EditMenuFilterState::setEdited(ProductPlatform channel, ProductFilter filter) {
    // Changed in a copy, so setEditedAll() can compare old with new and signal only a real
    // difference.
    Filters edited = m_edited;
    edited[index(channel)] = filter;
    setEditedAll(edited);
    return filter;
}

void EditMenuFilterState::setEditedAll(const Filters& filters) {
    if (filters == m_edited)
        return;
    m_edited = filters;
    emit editedChanged();
}

void EditMenuFilterState::setStatusFilter(const QString& channel, const QString& filter) {
    const auto platform = enumFromName<ProductPlatform>(channel.toStdString());
    const auto choice = enumFromName<ProductFilter>(filter.toStdString());
    if (platform && choice)
        setEdited(*platform, *choice);
}

void EditMenuFilterState::applyEditedFilters() {
    if (m_applied != m_edited) {
        // Copied before the signal, because EditMenuState rebuilds its rows from the applied
        // filters as soon as it arrives.
        m_applied = m_edited;
        emit filtersChanged();
        // The panel's choices now equal the filters in force.
        emit editedChanged();
    }
    setShowDialog(false);
}

void EditMenuFilterState::discardAllChanges() {
    setEditedAll({ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL});
}

void EditMenuFilterState::closeDialog() {
    if (isEdited())
        setEditedAll(m_applied);
    setShowDialog(false);
}

bool EditMenuFilterState::isProductMatchFilters(const ProductDto& product) const {
    for (const ProductPlatform channel : enumValues<ProductPlatform>()) {
        const auto wanted = ProductFiltersExtension::productStatus(m_applied[index(channel)]);
        // A filter that maps to no status lets its channel pass; the others must all match. If Pos
        // asks for SoldOut and Wolt for Active, a product sold out on Pos but without Wolt details
        // fails, as it counts as Inactive there.
        if (wanted && channelStatus(product, channel) != *wanted)
            return false;
    }
    return true;
}

QString EditMenuFilterState::editedName(ProductPlatform channel) const {
    return QString::fromStdString(enumName(m_edited[index(channel)]));
}
