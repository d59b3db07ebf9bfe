import QtQuick
import Quorvel

// Opens and closes the filter panel; a dot in the accent colour tells that filters are in force.
Rectangle {
    id: root
    property OrderHistoryState store

    objectName: "historyFilterButton"
    implicitWidth: 44
    implicitHeight: 40
    radius: 8
    color: root.store.isOptionalFilterOpen ? Theme.accent : Theme.colors.background

    AssetImage {
        anchors.centerIn: parent
        width: 24
        height: 24
        asset: "assets/icons/Filter-3-two-tone.png"
        tinted: true
        tint: root.store.isOptionalFilterOpen ? Theme.textOn(root.color) : Theme.styles.iconColor
    }
    Rectangle {
        objectName: "historyFilterDot"
        x: parent.width - width - 4
        y: 4
        width: 8
        height: 8
        radius: 4
        color: Theme.accent
        border.width: 1
        border.color: Theme.colors.background
        visible: root.store.isUsedFilters
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.store.isOptionalFilterOpen = !root.store.isOptionalFilterOpen
    }
}
