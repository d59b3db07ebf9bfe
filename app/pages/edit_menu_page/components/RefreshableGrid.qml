import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// A vertical grid that reloads when pulled down from its top: refreshAction starts the
// reload, refreshFinished() ends the indicator, whatever the reload's outcome.
GridView {
    id: root
    property var refreshAction: null
    property bool refreshing: false
    readonly property int pullDistance: 70
    // A tap on the grid that no control takes: on the space beside the tiles, or (through
    // tileBodyTapped of a delegate) on a tile's body.
    signal backgroundTapped

    function tileBodyTapped() {
        root.backgroundTapped();
    }

    function refreshFinished() {
        root.refreshing = false;
    }

    clip: true
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}
    onDragEnded: {
        if (!root.refreshing && root.contentY - root.originY < -root.pullDistance && root.refreshAction) {
            root.refreshing = true;
            root.refreshAction();
        }
    }

    // The flickable takes every press, so the free space below the last row is an item of its own.
    footer: MouseArea {
        objectName: "gridFreeSpace"
        readonly property int columns: Math.max(1, Math.floor(root.width / Math.max(1, root.cellWidth)))
        width: root.width
        height: Math.max(0, root.height - Math.ceil(root.count / columns) * root.cellHeight)
        onClicked: root.backgroundTapped()
    }

    BusyIndicator {
        objectName: "refreshIndicator"
        parent: root
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 32
        height: 32
        running: root.refreshing
        visible: root.refreshing
        z: 2
    }
}
