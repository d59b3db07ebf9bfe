#pragma once

#include "constants/filter_enums.h"
#include "constants/order_enums.h"
#include "models/menu/product_dto.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

// The edit-menu page's product status filters per sales channel, twice: the
// filters in force, which narrow the product grid, and the choices being made
// in the filter panel, which take force only when applied.
class EditMenuFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EditMenuState")
    Q_PROPERTY(bool showDialog READ showDialog WRITE setShowDialog NOTIFY showDialogChanged)
    Q_PROPERTY(QString editedPosStatusFilter READ editedPosName NOTIFY editedChanged)
    Q_PROPERTY(QString editedShopStatusFilter READ editedShopName NOTIFY editedChanged)
    Q_PROPERTY(QString editedBoltStatusFilter READ editedBoltName NOTIFY editedChanged)
    Q_PROPERTY(QString editedWoltStatusFilter READ editedWoltName NOTIFY editedChanged)
    Q_PROPERTY(bool isEdited READ isEdited NOTIFY editedChanged)
    Q_PROPERTY(bool hasFilters READ hasFilters NOTIFY filtersChanged)
public:
    using QObject::QObject;

    bool showDialog() const { return m_showDialog; }
    // The filter button's plain toggle: unapplied choices stay in the panel.
    void setShowDialog(bool show);

    ProductFilter posStatusFilter() const { return m_applied[index(ProductPlatform::Pos)]; }
    ProductFilter shopStatusFilter() const { return m_applied[index(ProductPlatform::Shop)]; }
    ProductFilter boltStatusFilter() const { return m_applied[index(ProductPlatform::Bolt)]; }
    ProductFilter woltStatusFilter() const { return m_applied[index(ProductPlatform::Wolt)]; }
    ProductFilter editedPosStatusFilter() const { return m_edited[index(ProductPlatform::Pos)]; }
    ProductFilter editedShopStatusFilter() const { return m_edited[index(ProductPlatform::Shop)]; }
    ProductFilter editedBoltStatusFilter() const { return m_edited[index(ProductPlatform::Bolt)]; }
    ProductFilter editedWoltStatusFilter() const { return m_edited[index(ProductPlatform::Wolt)]; }
    // Some panel choice differs from the filter in force.
    bool isEdited() const { return m_edited != m_applied; }
    // Some filter in force is not ALL.
    bool hasFilters() const;

    // Each changes only the panel's choice of its channel.
    ProductFilter setPosStatusFilter(ProductFilter filter) { return setEdited(ProductPlatform::Pos, filter); }
    ProductFilter setShopStatusFilter(ProductFilter filter) {
        return setEdited(ProductPlatform::Shop, filter);
    }
    ProductFilter setBoltStatusFilter(ProductFilter filter) {
        return setEdited(ProductPlatform::Bolt, filter);
    }
    ProductFilter setWoltStatusFilter(ProductFilter filter) {
        return setEdited(ProductPlatform::Wolt, filter);
    }
    // The panel's choice by channel and filter name ("Pos", "SOLD_OUT"); unknown names change nothing.
    Q_INVOKABLE void setStatusFilter(const QString& channel, const QString& filter);

    // The panel's choices take force and the panel closes.
    Q_INVOKABLE void applyEditedFilters();
    // Every panel choice back to ALL; the filters in force stay, the panel stays open.
    Q_INVOKABLE void discardAllChanges();
    // Unapplied choices are dropped and the panel closes.
    Q_INVOKABLE void closeDialog();

    // A product without Wolt details counts as Inactive on Wolt, as its Wolt row shows it.
    bool isProductMatchFilters(const ProductDto& product) const;

signals:
    void showDialogChanged();
    void editedChanged();
    void filtersChanged();

private:
    using Filters = std::array<ProductFilter, 4>;
    static std::size_t index(ProductPlatform channel) { return static_cast<std::size_t>(channel); }
    ProductFilter setEdited(ProductPlatform channel, ProductFilter filter);
    void setEditedAll(const Filters& filters);
    QString editedPosName() const { return editedName(ProductPlatform::Pos); }
    QString editedShopName() const { return editedName(ProductPlatform::Shop); }
    QString editedBoltName() const { return editedName(ProductPlatform::Bolt); }
    QString editedWoltName() const { return editedName(ProductPlatform::Wolt); }
    QString editedName(ProductPlatform channel) const;

    bool m_showDialog = false;
    Filters m_applied{ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL};
    Filters m_edited{ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL, ProductFilter::ALL};
};

// A product's status on a sales channel; Inactive on Wolt without Wolt details.
ProductStatus channelStatus(const ProductDto& product, ProductPlatform channel);
