/*
 * Checks the two layers of the edit-menu filters: the choices edited in the panel and those in
 * force. Setters change the edited layer, applyEditedFilters() copies it into force and closes the
 * panel, and closeDialog() puts the edited layer back to what is in force.
 */
#include "store/edit_menu_filter/edit_menu_filter_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(EditMenuFilterStateTest, PanelChoicesTakeForceOnlyWhenApplied) {
    EditMenuFilterState filters;
    // Counts changes to the filters in force, so edits alone must leave it at zero.
    QSignalSpy inForce(&filters, &EditMenuFilterState::filtersChanged);
    filters.setShowDialog(true);

    EXPECT_EQ(filters.setBoltStatusFilter(ProductFilter::SOLD_OUT), ProductFilter::SOLD_OUT);
    EXPECT_TRUE(filters.isEdited());
    EXPECT_FALSE(filters.hasFilters());
    // Back to the choice in force: nothing is edited any more.
    filters.setBoltStatusFilter(ProductFilter::ALL);
    EXPECT_FALSE(filters.isEdited());

    // The filter button's toggle keeps what was chosen but not applied.
    filters.setStatusFilter(QStringLiteral("Pos"), QStringLiteral("INACTIVE"));
    filters.setShowDialog(false);
    filters.setShowDialog(true);
    EXPECT_EQ(filters.editedPosStatusFilter(), ProductFilter::INACTIVE);
    EXPECT_EQ(inForce.count(), 0);

    filters.applyEditedFilters();
    EXPECT_FALSE(filters.showDialog());
    EXPECT_EQ(filters.posStatusFilter(), ProductFilter::INACTIVE);
    EXPECT_TRUE(filters.hasFilters());
    EXPECT_FALSE(filters.isEdited());
    EXPECT_EQ(inForce.count(), 1);

    // Unknown names change nothing.
    filters.setStatusFilter(QStringLiteral("Glovo"), QStringLiteral("ACTIVE"));
    // Here the channel is known but the status is not; the line above has it the other way round.
    filters.setStatusFilter(QStringLiteral("Shop"), QStringLiteral("GONE"));
    EXPECT_FALSE(filters.isEdited());
}

TEST(EditMenuFilterStateTest, ClearAllThenCloseRestoresAndClearAllThenApplyRemoves) {
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "apply" : "close");
        EditMenuFilterState filters;
        filters.setPosStatusFilter(ProductFilter::INACTIVE);
        filters.setWoltStatusFilter(ProductFilter::ACTIVE);
        filters.applyEditedFilters();
        filters.setShowDialog(true);

        // Sets the edited choices to ALL rather than back to those in force, and leaves the panel
        // open. INACTIVE therefore still applies to Pos until the panel is applied.
        filters.discardAllChanges();
        EXPECT_TRUE(filters.isEdited());
        EXPECT_TRUE(filters.showDialog());
        EXPECT_EQ(filters.editedPosStatusFilter(), ProductFilter::ALL);
        EXPECT_EQ(filters.posStatusFilter(), ProductFilter::INACTIVE);

        if (apply)
            filters.applyEditedFilters();
        else
            filters.closeDialog();
        EXPECT_FALSE(filters.showDialog());
        EXPECT_FALSE(filters.isEdited());
        // Closing keeps the two filters set at the start, and applying removes them.
        EXPECT_EQ(filters.hasFilters(), !apply);
        EXPECT_EQ(filters.editedPosStatusFilter(), apply ? ProductFilter::ALL : ProductFilter::INACTIVE);
        EXPECT_EQ(filters.editedWoltStatusFilter(), apply ? ProductFilter::ALL : ProductFilter::ACTIVE);
    }
}

} // namespace
