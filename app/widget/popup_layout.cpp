/*
 * Hands QML's values to popupPanelRect, with the panel size as both minimum and maximum, so the
 * panel shrinks only when the overlay lacks room.
 */
#include "widget/popup_layout.h"

#include "widget/popup_placement.h"

QRectF PopupLayout::place(const QRectF& button, const QSizeF& overlay, const QPointF& offset,
                          const QSizeF& panelSize) const {
    PopupPlacementInput input;
    input.button = button;
    input.offset = offset;
    input.minSize = panelSize;
    input.maxSize = panelSize;
    input.overlay = overlay;
    return popupPanelRect(input);
}
