import QtQuick
import Quorvel

// Four PIN positions ("_" until reached, "*" after) and, while the PIN is refused, the error
// line in red; an empty line of the same height otherwise, so the keypad does not move.
Column {
    id: root
    property int pinLength: 0
    property bool hasError: false
    spacing: 8

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        Repeater {
            model: 4
            delegate: Item {
                required property int index
                readonly property bool reached: root.pinLength > index
                width: 32
                height: 48
                StyledText {
                    anchors.centerIn: parent
                    text: "_"
                    textStyle: Theme.text.displaySmall
                    opacity: parent.reached ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
                StyledText {
                    anchors.centerIn: parent
                    text: "*"
                    textStyle: Theme.text.displaySmall
                    color: root.hasError ? Theme.errorBorder : Theme.text.displaySmall.color
                    opacity: parent.reached ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
            }
        }
    }
    StyledText {
        objectName: "pinError"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.hasError ? qsTr("pinPage.pinCodeError") : ""
        textStyle: Theme.text.bodyMedium
        color: Theme.errorBorder
    }
}
