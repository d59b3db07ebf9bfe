import QtQuick
import Quorvel

// The products tab's filter button; a dot in the primary colour tells that filters are in force.
Rectangle {
    id: root
    property var tapAction: null
    property bool hasFilters: false

    objectName: "editMenuFilterButton"
    implicitWidth: 44
    implicitHeight: 44
    radius: 8
    color: Theme.colors.cardBackground

    AssetImage {
        anchors.centerIn: parent
        width: 24
        height: 24
        asset: "assets/icons/Filter-3-two-tone.png"
        tinted: true
        tint: Theme.styles.iconColor
    }
    Rectangle {
        objectName: "editMenuFilterDot"
        x: parent.width - width - 6
        y: 6
        width: 8
        height: 8
        radius: 4
        color: Theme.colors.primary
        opacity: root.hasFilters ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.tapAction) root.tapAction()
    }
}
