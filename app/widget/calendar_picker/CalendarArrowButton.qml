import QtQuick
import QtQuick.Controls
import Quorvel

// A month arrow of the calendar headers, painted in the theme's text colour so that it stays
// visible on the dark background too.
ToolButton {
    id: root
    focusPolicy: Qt.NoFocus
    // "left" or "right".
    property string direction: "left"

    contentItem: AssetImage {
        objectName: "arrowIcon"
        asset: root.direction === "left" ? "assets/icons/Arrow-Left-2-two-tone.png"
                                         : "assets/icons/Arrow-Right-2-two-tone.png"
        tinted: true
        tint: Theme.colors.onBackground
        width: 24
        height: 24
    }
}
