import QtQuick
import Quorvel

// The sort toggle: oldest first while isFilterByHighToLow, else newest first.
Rectangle {
    id: root
    property bool isFilterByHighToLow: false
    property var pressAction: null

    objectName: "historySortButton"
    implicitWidth: 44
    implicitHeight: 40
    radius: 8
    color: Theme.colors.background

    AssetImage {
        objectName: "historySortIcon"
        anchors.centerIn: parent
        width: 24
        height: 24
        asset: root.isFilterByHighToLow ? "assets/icons/Sort.png" : "assets/icons/Sort_reverse.png"
        tinted: true
        tint: Theme.styles.iconColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.pressAction) root.pressAction()
    }
}
