import QtQuick
import Quorvel

// The history section's placeholder while the terminal starts: the period tabs, the table's
// header and its rows drawn as blank blocks, under the shared sweep.
Item {
    id: root
    objectName: "shimmerOrderHistory"
    readonly property color block: Theme.colors.lightBackground1
    clip: true

    Row {
        x: 24
        y: 20
        spacing: 12
        Repeater {
            model: 5
            Rectangle {
                width: 110
                height: 40
                radius: 8
                color: root.block
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 20
        spacing: 12
        Repeater {
            model: 2
            Rectangle {
                width: 44
                height: 40
                radius: 8
                color: root.block
            }
        }
    }
    Column {
        x: 24
        y: 90
        width: root.width - 48
        spacing: 10
        Rectangle {
            width: parent.width
            height: 24
            radius: 4
            color: root.block
        }
        Repeater {
            model: Math.max(0, Math.floor((root.height - 124) / 74))
            Rectangle {
                width: parent.width
                height: 64
                radius: 8
                color: root.block
                opacity: 0.6
            }
        }
    }

    ShimmerLoading {
        anchors.fill: parent
        lightPicture: ""
        darkPicture: ""
    }
}
