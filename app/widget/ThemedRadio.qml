import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// A radio button in the theme's colours: filled with fillColor when on. It never checks itself:
// `checked` stays bound to the store and a tap is reported through `clicked`, so a radio that
// was tapped once still follows later changes of the store.
RadioButton {
    id: control
    focusPolicy: Qt.NoFocus
    checkable: false
    autoExclusive: false
    property color fillColor: Theme.colors.primary
    property color offColor: Theme.styles.controlOutline
    // Ring and dot of the chosen entry: stronger than an unchosen ring on any surface (the yellow
    // alone reads 1.4:1 on white).
    readonly property color chosenColor: {
        Theme.colors;
        return Theme.chosenMark(control.fillColor);
    }
    padding: 0
    implicitWidth: 20
    implicitHeight: 20
    indicator: Rectangle {
        implicitWidth: 20
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: control.checked ? control.chosenColor : control.offColor
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: control.chosenColor
            visible: control.checked
        }
    }
    contentItem: Item {}

    // The padded tap target: 48 by 48 around the 20 px circle, which stays where layouts put it.
    MouseArea {
        objectName: "radioTapTarget"
        anchors.centerIn: parent
        width: 48
        height: 48
        enabled: control.enabled
        onClicked: control.clicked()
    }
}
