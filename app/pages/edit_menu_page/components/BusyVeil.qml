import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// Dims a tile while its status change is under way and takes every tap on it.
Rectangle {
    id: root
    objectName: "busyVeil"
    radius: 10
    color: Theme.withOpacity(Theme.colors.background, 0.6)

    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        padding: 0
        running: root.visible
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
    }
}
