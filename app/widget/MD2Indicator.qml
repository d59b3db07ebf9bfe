import QtQuick
import Quorvel

// The indicator of a tab: a yellow bar 2 high along the tab's bottom, 12 free at each side.
// Place it over the tab it marks.
Item {
    Rectangle {
        x: 12
        y: parent.height - 2
        width: Math.max(0, parent.width - 24)
        height: 2
        radius: 1
        color: Theme.focusBorder
    }
}
