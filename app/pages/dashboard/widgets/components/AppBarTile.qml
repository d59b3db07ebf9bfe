import QtQuick
import Quorvel

// A flat tile of the board app bar: its picture above its label; it highlights on hover.
Rectangle {
    id: root
    property string label
    property alias picture: pictureHolder.data
    // Each word on its own line (the switch-user and search labels).
    property bool wordPerLine: false
    signal tapped

    implicitWidth: Math.max(64, labelText.implicitWidth + 16)
    implicitHeight: 64
    radius: 10
    color: hover.hovered ? Theme.colors.lightBackground : "transparent"

    Column {
        anchors.centerIn: parent
        spacing: 4
        Item {
            id: pictureHolder
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        StyledText {
            id: labelText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.wordPerLine ? root.label.split(" ").join("\n") : root.label
            textStyle: Theme.text.bodySmall
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.0
        }
    }
    HoverHandler {
        id: hover
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
