import QtQuick
import Quorvel

// The menu button that leads every app bar of the dashboard.
Rectangle {
    id: root
    objectName: "drawerButton"
    signal tapped
    width: 44
    height: 44
    radius: 10
    color: hover.hovered ? Theme.colors.lightBackground : Theme.colors.cardBackground

    AssetImage {
        anchors.centerIn: parent
        width: 24
        height: 24
        asset: "assets/icons/Menu.png"
        tinted: true
        tint: Theme.colors.textColor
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
