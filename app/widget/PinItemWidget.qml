import QtQuick
import Quorvel

// One circular key of the keypad: a digit, or an icon (backspace).
Item {
    id: root
    property int value: 0
    property string icon
    property var keyAction: null
    property color backgroundColor: Theme.colors.cardBackground
    property color highlightColor: Theme.focusBorder

    implicitWidth: 80
    implicitHeight: 80

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.pressed && root.icon.length === 0 ? root.highlightColor : root.backgroundColor
        border.width: root.icon.length === 0 && !Theme.isDarkMode ? 1 : 0
        border.color: Theme.colors.lightBackground1
    }
    StyledText {
        visible: root.icon.length === 0
        anchors.centerIn: parent
        text: String(root.value)
        textStyle: Theme.text.displaySmall
    }
    AssetImage {
        visible: root.icon.length > 0
        anchors.centerIn: parent
        width: 32
        height: 32
        asset: root.icon
        tinted: true
        tint: Theme.colors.textColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        // A press that drifts stays the key's: a page that scrolls under the keypad does not take it.
        preventStealing: true
        onClicked: if (root.keyAction) root.keyAction(root.value)
    }
}
