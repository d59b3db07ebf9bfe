import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// A small switch in the theme's colours.
Switch {
    id: control
    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: 36
    implicitHeight: 20
    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 10
        color: control.checked ? Theme.styles.switchFill : Theme.styles.controlOutline
        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 16
            height: 16
            radius: 8
            color: control.checked ? Theme.textOn(Theme.styles.switchFill) : Theme.white
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {}

    // The padded tap target: 48 by 48 around the 36 by 20 switch, which stays where layouts put it.
    MouseArea {
        objectName: "switchTapTarget"
        anchors.centerIn: parent
        width: 48
        height: 48
        enabled: control.enabled
        onClicked: {
            control.toggle();
            control.toggled();
        }
    }
}
