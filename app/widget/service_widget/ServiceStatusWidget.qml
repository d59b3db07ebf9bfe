import QtQuick
import Quorvel

// A platform's order-intake indicator: a dot, green while the intake is on and red while it is
// off, in a blinking halo, and the platform's name. The dot itself stays solid, so its colour
// reads in both themes. A tap opens the switch dialog.
Item {
    id: root
    property bool isWolt: false
    readonly property var store: Stores.serviceStatus
    readonly property bool isActive: store ? (isWolt ? store.isWoltActive : store.isBoltActive) : false
    readonly property color dotColor: isActive ? Theme.colors.green : Theme.colors.red
    objectName: isWolt ? "serviceStatusWolt" : "serviceStatusBolt"

    implicitWidth: row.implicitWidth
    // A 40 px tap target around the 18 px dot and its name.
    implicitHeight: Math.max(40, row.implicitHeight)

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Item {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                id: halo
                anchors.fill: parent
                radius: 9
                color: Theme.withOpacity(root.dotColor, 0.3)
            }
            Rectangle {
                objectName: "serviceStatusDot"
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: root.dotColor
            }
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.isWolt ? "Wolt" : "Bolt"
            textStyle: Theme.text.titleSmall
        }
    }

    BlinkTimer {
        id: blink
        target: halo
    }
    function restartBlink() {
        halo.opacity = 1;
        if (blink.running)
            blink.restart();
    }
    Component.onCompleted: restartBlink()
    Connections {
        target: Stores.auth
        function onCurrentBranchChanged() { root.restartBlink() }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: UiUtils.open(dialogComponent, root, { isWolt: root.isWolt }, true, false)
    }
    Component {
        id: dialogComponent
        ServiceStatusChangeDialog {}
    }
}
