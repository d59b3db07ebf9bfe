#include "widget/popup_placement.h"

#include <algorithm>

namespace {

// Moves [start, start + length) inside [low, high], preferring the low edge when it cannot fit.
qreal fit(qreal start, qreal length, qreal low, qreal high) {
    if (start < low)
        return low;
    if (start + length > high)
        return std::max(low, high - length);
    return start;
}

} // namespace

QRectF popupPanelRect(const PopupPlacementInput& in) {
    const QMarginsF padding = in.systemInsets + QMarginsF(kPopupScreenPadding, kPopupScreenPadding,
                                                          kPopupScreenPadding, kPopupScreenPadding);
    const qreal roomWidth = std::max<qreal>(0, in.overlay.width() - padding.left() - padding.right());
    const qreal roomHeight = std::max<qreal>(0, in.overlay.height() - padding.top() - padding.bottom());
    // The panel's own limits, squeezed into the room the window offers.
    const qreal width =
        std::min(std::max(in.minSize.width(), std::min(in.maxSize.width(), roomWidth)), roomWidth);
    const qreal height =
        std::min(std::max(in.minSize.height(), std::min(in.maxSize.height(), roomHeight)), roomHeight);

    const QRectF shifted = in.button.translated(in.offset);
    const qreal x = shifted.left() + shifted.width() / 2 - width / 2;
    const qreal y = shifted.top();
    return {fit(x, width, padding.left(), in.overlay.width() - padding.right()),
            fit(y, height, padding.top(), in.overlay.height() - padding.bottom()), width, height};
}
