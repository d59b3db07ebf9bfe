#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

// Where a popup panel opens under its button: centred on the button, a fixed offset below it,
// its size within the given limits and the room the window offers, kept 8 from every edge of
// the window beyond the system's insets.
struct PopupPlacementInput {
    QRectF button;            // the button in the overlay's coordinates
    QPointF offset{0, 44};    // from the button's top-left
    QSizeF minSize{380, 400}; // the panel's size limits
    QSizeF maxSize{380, 400};
    QSizeF overlay;         // the window
    QMarginsF systemInsets; // room taken by the system at the edges
};

inline constexpr qreal kPopupScreenPadding = 8;

QRectF popupPanelRect(const PopupPlacementInput& input);
