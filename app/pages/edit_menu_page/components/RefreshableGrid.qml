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
