import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// A list that can always be pulled down, even when it is short; letting go after pulling past
// the threshold asks for a refresh (the refresh ends at once: nothing waits for it).
ListView {
    id: list
    property real pullThreshold: 80
    property bool armed: false
    signal refreshRequested()

    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    onVerticalOvershootChanged: if (dragging && verticalOvershoot < -pullThreshold) armed = true
    onDraggingChanged: {
        if (dragging)
            return;
        if (armed)
            refreshRequested();
        armed = false;
    }

    // The pull hint above the first row.
    Item {
        objectName: "pullIndicator"
        parent: list
        width: list.width
        height: Math.max(0, -list.verticalOvershoot)
        visible: height > 0
        Rectangle {
            anchors.centerIn: parent
            width: 28
            height: 28
            radius: 14
            color: Theme.colors.cardBackground
            border.color: list.armed ? Theme.accent : Theme.colors.lightBackground1
            rotation: Math.min(1, -list.verticalOvershoot / list.pullThreshold) * 270
            Text {
                anchors.centerIn: parent
                text: "\u21bb"
                color: Theme.colors.onBackground
                font.pixelSize: 16
            }
        }
    }
}
