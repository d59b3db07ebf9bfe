import QtQuick
import Quorvel

// One printer found by the search: its name and address; the picked one is framed.
Rectangle {
    id: root
    property string name
    property string address
    property bool selected: false
    signal tapped

    implicitHeight: 48
    radius: 8
    color: Theme.colors.surface1
    border.width: selected ? 2 : 0
    border.color: Theme.focusBorder

    StyledText {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        textStyle: Theme.text.bodyLarge
        color: root.selected ? Theme.readable(Theme.focusBorder, root.color) : Theme.text.bodyLarge.color
    }
    StyledText {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.address
        textStyle: Theme.text.bodyLarge
        color: root.selected ? Theme.readable(Theme.focusBorder, root.color) : Theme.colors.secondaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
