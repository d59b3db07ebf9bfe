/*
 * Checks the layout and status rules of the menu editor: column counts by width, tile heights,
 * which sales channels are shown, and which statuses each channel offers. Most rules are free
 * functions tested directly. The filter groups come from an EditMenuRules object as lists of maps,
 * from which the test reads the channel and the choices.
 */
#include "pages/edit_menu_page/edit_menu_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace edit_menu_rules;

namespace {

TEST(EditMenuRulesTest, ColumnsAndTileHeights) {
    struct Case {
        double width;
        int products;
        int options;
    };
    // The widths sit on either side of the two limits: options go from 2 to 3 columns at 1100,
    // products at 1300. Comparisons with NaN are false, and the expected result for it is the
    // widest layout.
    for (const Case c : {Case{1099, 2, 2}, Case{1100, 2, 3}, Case{1299, 2, 3}, Case{1300, 3, 3},
                         Case{800, 2, 2}, Case{NAN, 3, 3}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(productColumns(c.width), c.products);
        EXPECT_EQ(optionColumns(c.width), c.options);
    }
    // Every status chip is 40 high, 4 apart, so a tile grows with its rows.
    EXPECT_EQ(productTileHeight(false, false), 154);
    // One extra row adds 40 for the chip and 4 for the gap: 154 + 44 = 198, and with both rows 154
    // + 88 = 242.
    EXPECT_EQ(productTileHeight(true, false), 198);
    EXPECT_EQ(productTileHeight(false, true), 198);
    EXPECT_EQ(productTileHeight(true, true), 242);
}

TEST(EditMenuRulesTest, RowsFollowSubscriptionsAndChipsTheirChannel) {
    using P = ProductPlatform;
    using S = ProductStatus;
    // The flags are Bolt, then Wolt. Pos and Shop need no subscription.
    EXPECT_EQ(statusChannels(false, false), (std::vector<P>{P::Pos, P::Shop}));
    EXPECT_EQ(statusChannels(false, true), (std::vector<P>{P::Pos, P::Shop, P::Wolt}));
    EXPECT_EQ(statusChannels(true, true), (std::vector<P>{P::Pos, P::Shop, P::Bolt, P::Wolt}));

    for (const P channel : {P::Pos, P::Shop, P::Bolt}) {
        SCOPED_TRACE(enumName(channel));
        EXPECT_EQ(statusChoices(channel), (std::vector<S>{S::Active, S::SoldOut}));
        EXPECT_TRUE(chipOpens(channel, S::Active));
        EXPECT_TRUE(chipOpens(channel, S::SoldOut));
        // These channels do not offer Inactive, and a chip showing it does not open.
        EXPECT_FALSE(chipOpens(channel, S::Inactive));
    }
    EXPECT_EQ(statusChoices(P::Wolt), (std::vector<S>{S::Active, S::Inactive}));
    // Wolt differs: its chip opens even for SoldOut, which is not among its own choices.
    for (const S status : {S::Active, S::Inactive, S::SoldOut})
        EXPECT_TRUE(chipOpens(P::Wolt, status));

    // An option gets a chip only on Bolt or Wolt, and there only when the second argument is true.
    EXPECT_FALSE(showsOptionChip(P::Pos, true));
    EXPECT_FALSE(showsOptionChip(P::Shop, true));
    EXPECT_TRUE(showsOptionChip(P::Bolt, true));
    EXPECT_TRUE(showsOptionChip(P::Wolt, true));
    EXPECT_FALSE(showsOptionChip(P::Wolt, false));
}

TEST(EditMenuRulesTest, FilterGroupsBySubscription) {
    EditMenuRules rules;
    // Reduces the groups to their channel names, in order, so that a whole result can be compared
    // at once.
    const auto channels = [](const QVariantList& groups) {
        QStringList out;
        for (const auto& g : groups)
            out << g.toMap()[QStringLiteral("channel")].toString();
        return out;
    };
    EXPECT_EQ(channels(rules.filterGroups(false, false)), (QStringList{"Pos", "Shop"}));
    EXPECT_EQ(channels(rules.filterGroups(true, false)), (QStringList{"Pos", "Shop", "Bolt"}));
    const auto all = rules.filterGroups(true, true);
    EXPECT_EQ(channels(all), (QStringList{"Pos", "Shop", "Bolt", "Wolt"}));
    // The index follows the full order checked above: 2 is Bolt and 3 is Wolt. They differ in the
    // last choice, sold out against inactive.
    EXPECT_EQ(all[2].toMap()[QStringLiteral("choices")].toStringList(),
              (QStringList{"ALL", "ACTIVE", "SOLD_OUT"}));
    EXPECT_EQ(all[3].toMap()[QStringLiteral("choices")].toStringList(),
              (QStringList{"ALL", "ACTIVE", "INACTIVE"}));
}

} // namespace
