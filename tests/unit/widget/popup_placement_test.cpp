#include "widget/popup_placement.h"

#include <gtest/gtest.h>

namespace {
QRectF place(QRectF button, QSizeF window, QMarginsF insets = {}) {
    PopupPlacementInput in;
    in.button = button;
    in.overlay = window;
    in.systemInsets = insets;
    return popupPanelRect(in);
}
} // namespace

TEST(PopupPlacement, CentredUnderTheButton) {
    const auto r = place({500, 20, 100, 40}, {1280, 720});
    EXPECT_EQ(r, QRectF(550 - 190, 64, 380, 400));
}

TEST(PopupPlacement, KeepsEightFromTheEdges) {
    // Near the right edge: the right side keeps 8 from the window's edge.
    EXPECT_EQ(place({1200, 20, 60, 40}, {1280, 720}).right(), 1272);
    // Near the left edge.
    EXPECT_EQ(place({0, 20, 60, 40}, {1280, 720}).left(), 8);
    // System insets add to the 8.
    EXPECT_EQ(place({1200, 20, 60, 40}, {1280, 720}, {0, 0, 30, 0}).right(), 1242);
    // A button low in the window: the panel moves up to end 8 above the bottom.
    EXPECT_EQ(place({500, 600, 100, 40}, {1280, 720}).bottom(), 712);
}

TEST(PopupPlacement, LowWindowShrinksThePanel) {
    const auto r = place({500, 20, 100, 40}, {1280, 410});
    EXPECT_EQ(r.height(), 394);
    EXPECT_EQ(r.top(), 8);
    EXPECT_EQ(r.bottom(), 402);
    EXPECT_EQ(place({500, 20, 100, 40}, {1280, 416}).height(), 400);
    // A narrow window narrows it the same way.
    EXPECT_EQ(place({100, 20, 100, 40}, {300, 720}).width(), 284);
}
