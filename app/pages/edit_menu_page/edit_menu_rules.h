#pragma once

#include "constants/filter_enums.h"
#include "constants/order_enums.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The edit-menu grids' layout and status choices: how many columns a width
// takes, how high a tile is, which channel rows a tile shows and what each
// status chip offers.
namespace edit_menu_rules {

// 3 columns from 1300 logical px (products) or 1100 (options), else 2; a
// width that is not a number counts as wide.
int productColumns(double windowWidth);
int optionColumns(double windowWidth);
// A tile holds its head and one finger-high row per status channel.
int productTileHeight(bool subscribedToBolt, bool subscribedToWolt);
constexpr int optionTileHeight = 116;
// Pos, Shop, then Bolt and Wolt by subscription.
std::vector<ProductPlatform> statusChannels(bool subscribedToBolt, bool subscribedToWolt);
// A product chip's choices: Active and Inactive on Wolt, Active and SoldOut elsewhere.
std::vector<ProductStatus> statusChoices(ProductPlatform channel);
// Only Wolt's chip sets a product Inactive, so an Inactive product is
// changed there or in the back office.
bool chipOpens(ProductPlatform channel, ProductStatus status);
// A product sold as an option shows its option chip on the platform rows.
bool showsOptionChip(ProductPlatform channel, bool hasOption);

} // namespace edit_menu_rules

// The rules above for the views, with enumerations by name.
class EditMenuRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int optionTileHeight READ optionTileHeight CONSTANT)
public:
    using QObject::QObject;

    int optionTileHeight() const { return edit_menu_rules::optionTileHeight; }
    Q_INVOKABLE int productColumns(double windowWidth) const;
    Q_INVOKABLE int optionColumns(double windowWidth) const;
    Q_INVOKABLE int productTileHeight(bool subscribedToBolt, bool subscribedToWolt) const;
    Q_INVOKABLE QStringList statusChannels(bool subscribedToBolt, bool subscribedToWolt) const;
    Q_INVOKABLE QStringList statusChoices(const QString& channel) const;
    Q_INVOKABLE bool chipOpens(const QString& channel, const QString& status) const;
    Q_INVOKABLE bool showsOptionChip(const QString& channel, bool hasOption) const;
    // The filter panel's groups: {channel, isWolt, choices} for POS, Shop,
    // then Bolt and Wolt by subscription.
    Q_INVOKABLE QVariantList filterGroups(bool subscribedToBolt, bool subscribedToWolt) const;
    // Translation keys of the statuses and filter choices, by name.
    Q_INVOKABLE QString productStatusKey(const QString& status) const;
    Q_INVOKABLE QString optionStatusKey(const QString& status) const;
    Q_INVOKABLE QString productFilterKey(const QString& filter) const;
};
