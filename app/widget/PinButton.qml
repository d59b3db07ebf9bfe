import QtQuick
import Quorvel

// The on-screen numeric keypad: 1-9 in three columns, then 0 and backspace (value 10) under the
// middle and right columns. Each press calls keyAction once with the key's value.
Item {
    id: root
    property var keyAction: null
    property real leftInset: 75
    property real rightInset: 75
    readonly property real cell: Math.max(0, (width - leftInset - rightInset - 32) / 3)

    implicitWidth: 3 * 80 + 32 + leftInset + rightInset
    implicitHeight: 4 * cell + 3 * 16

    Grid {
        id: grid
        x: root.leftInset
        columns: 3
        spacing: 16
        Repeater {
            model: 9
            delegate: PinItemWidget {
                required property int index
                objectName: "pinKey_" + (index + 1)
                width: root.cell
                height: root.cell
                value: index + 1
                keyAction: root.keyAction
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: root.rightInset
        y: grid.height + 16
        spacing: 16
        PinItemWidget {
            objectName: "pinKey_0"
            width: root.cell
            height: root.cell
            value: 0
            keyAction: root.keyAction
        }
        PinItemWidget {
            objectName: "pinKey_backspace"
            width: root.cell
            height: root.cell
            value: 10
            icon: "assets/icons/backspace.png"
            backgroundColor: "transparent"
            keyAction: root.keyAction
        }
    }
}
