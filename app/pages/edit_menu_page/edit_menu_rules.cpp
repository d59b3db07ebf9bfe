/*
 * Holds the edit-menu rules as plain functions on enumerations and wraps them in a QML object that
 * speaks in names. The wrapper turns incoming names into enumeration values, asks the plain rule,
 * and turns the results back into names. A name that matches no value gives an empty list, false
 * or an empty key. The list of status channels is the shared base: it sets the tile height as well
 * as the filter groups.
 */
#include "pages/edit_menu_page/edit_menu_rules.h"

#include "extensions/enum_extensions.h"
#include "extensions/order_display_extension.h"

#include <cmath>

namespace edit_menu_rules {

namespace {

int columns(double width, double wideFrom) {
    // NaN compares false with everything, so without its own test it would fall to 2 columns. For
    // products, 1299 gives 2 and 1300 gives 3.
    return std::isnan(width) || width >= wideFrom ? 3 : 2;
}

} // namespace

int productColumns(double windowWidth) {
    return columns(windowWidth, 1300);
}

int optionColumns(double windowWidth) {
    return columns(windowWidth, 1100);
}

int productTileHeight(bool subscribedToBolt, bool subscribedToWolt) {
    // The head and the margins, then one 40 px chip (a finger's reach) per status, 4 px apart.
    const auto rows = static_cast<int>(statusChannels(subscribedToBolt, subscribedToWolt).size());
    // Two channels give 70 + 80 + 4 = 154, and all four give 70 + 160 + 12 = 242. Pos and Shop are
    // always listed, so the gap count is never negative.
    return 70 + 40 * rows + 4 * (rows - 1);
}

std::vector<ProductPlatform> statusChannels(bool subscribedToBolt, bool subscribedToWolt) {
    // The order here is the order in which the views receive the channels, so a new channel
    // belongs where its row should appear; the tile height grows with it.
    std::vector<ProductPlatform> channels{ProductPlatform::Pos, ProductPlatform::Shop};
    if (subscribedToBolt)
        channels.push_back(ProductPlatform::Bolt);
    if (subscribedToWolt)
        channels.push_back(ProductPlatform::Wolt);
    return channels;
}

std::vector<ProductStatus> statusChoices(ProductPlatform channel) {
    if (channel == ProductPlatform::Wolt)
        return {ProductStatus::Active, ProductStatus::Inactive};
    return {ProductStatus::Active, ProductStatus::SoldOut};
}

bool chipOpens(ProductPlatform channel, ProductStatus status) {
    // For an Inactive product the chip opens on Wolt alone, matching statusChoices, which offers
    // Inactive on no other channel.
    return channel == ProductPlatform::Wolt || status != ProductStatus::Inactive;
}

bool showsOptionChip(ProductPlatform channel, bool hasOption) {
    return hasOption && (channel == ProductPlatform::Bolt || channel == ProductPlatform::Wolt);
}

} // namespace edit_menu_rules

namespace {

template <class E> QStringList names(const std::vector<E>& values) {
    QStringList out;
    for (const E value : values)
        out << QString::fromStdString(enumName(value));
    return out;
}

// The optional keeps an unknown name apart from a real channel, so callers must test it before
// use.
std::optional<ProductPlatform> channelNamed(const QString& name) {
    return enumFromName<ProductPlatform>(name.toStdString());
}

} // namespace

int EditMenuRules::productColumns(double windowWidth) const {
    return edit_menu_rules::productColumns(windowWidth);
}

int EditMenuRules::optionColumns(double windowWidth) const {
    return edit_menu_rules::optionColumns(windowWidth);
}

int EditMenuRules::productTileHeight(bool subscribedToBolt, bool subscribedToWolt) const {
    return edit_menu_rules::productTileHeight(subscribedToBolt, subscribedToWolt);
}

QStringList EditMenuRules::statusChannels(bool subscribedToBolt, bool subscribedToWolt) const {
    return names(edit_menu_rules::statusChannels(subscribedToBolt, subscribedToWolt));
}

QStringList EditMenuRules::statusChoices(const QString& channel) const {
    const auto platform = channelNamed(channel);
    return platform ? names(edit_menu_rules::statusChoices(*platform)) : QStringList();
}

bool EditMenuRules::chipOpens(const QString& channel, const QString& status) const {
    const auto platform = channelNamed(channel);
    const auto value = enumFromName<ProductStatus>(status.toStdString());
    // Both names must be known; an unknown status keeps the chip shut even on Wolt, where each
    // known status opens it.
    return platform && value && edit_menu_rules::chipOpens(*platform, *value);
}

bool EditMenuRules::showsOptionChip(const QString& channel, bool hasOption) const {
    const auto platform = channelNamed(channel);
    return platform && edit_menu_rules::showsOptionChip(*platform, hasOption);
}

QVariantList EditMenuRules::filterGroups(bool subscribedToBolt, bool subscribedToWolt) const {
    QVariantList groups;
    // Walks the same channel list as the tiles, so the panel has a group for just those channels
    // that have a status row.
    for (const ProductPlatform channel :
         edit_menu_rules::statusChannels(subscribedToBolt, subscribedToWolt)) {
        const bool isWolt = channel == ProductPlatform::Wolt;
        // The choices come from the filter's own status list, chosen by the Wolt flag, and not
        // from statusChoices, which serves the chips.
        groups.append(
            QVariantMap{{QStringLiteral("channel"), QString::fromStdString(enumName(channel))},
                        {QStringLiteral("isWolt"), isWolt},
                        {QStringLiteral("choices"), names(ProductFilterExtension::statuses(isWolt))}});
    }
    return groups;
}

namespace {

// The key of a value named by the view; empty for a name the enumeration lacks.
template <class E> QString keyOf(const QString& name, QString (*translationKey)(E)) {
    // The enumeration type is given by the caller, since the same text may be looked up as a
    // product status, an option status or a filter.
    const auto value = enumFromName<E>(name.toStdString());
    return value ? translationKey(*value) : QString();
}

} // namespace

QString EditMenuRules::productStatusKey(const QString& status) const {
    return keyOf<ProductStatus>(status, ProductStatusExtension::translationKey);
}

QString EditMenuRules::optionStatusKey(const QString& status) const {
    return keyOf<OptionStatusEnum>(status, OptionStatusEnumExtension::translationKey);
}

QString EditMenuRules::productFilterKey(const QString& filter) const {
    return keyOf<ProductFilter>(filter, ProductFiltersExtension::translationKey);
}
