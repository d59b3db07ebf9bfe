import QtQuick
import QtQuick.Controls.Basic.impl
import Quorvel

// The application's root. The first frame shows only the start-up's busy mark, drawn without the
// controls library and its style; the routed shell is made right after that frame, and its first
// page shows the same mark until the stored token is read.
Rectangle {
    id: root
    objectName: "myApp"
    readonly property string title: "QuorVel POS"
    color: AppTheme.colorScheme.background
    // The colour of the controls style's busy indicator (its palette's "dark"), which the first
    // page shows; the style itself is not loaded yet.
    readonly property color startupMarkColor: "#353637"

    BusyIndicatorImpl {
        objectName: "startupBusyMark"
        // Where, how large and in which colour the first page's busy indicator draws its mark.
        anchors.centerIn: parent
        width: 48
        height: 48
        pen: root.startupMarkColor
        fill: root.startupMarkColor
        running: visible
        visible: shell.status !== Loader.Ready
    }

    Loader {
        id: shell
        anchors.fill: parent
        active: UiHost.firstFrameShown
        source: "AppShell.qml"
    }
}
