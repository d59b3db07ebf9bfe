import QtQuick
import Quorvel

// A raised tab of the history's filters: the accent background while selected, the given one
// otherwise. A press runs pressAction, also when already selected.
Rectangle {
    id: root
    property string value
    property string title
    property bool isSelected: false
    property var pressAction: null
    property color unselectedColor: Theme.colors.background

    objectName: "filterTab_" + value
    implicitWidth: label.implicitWidth + 32
    implicitHeight: 40
    radius: 8
    color: isSelected ? Theme.accent : unselectedColor
    border.width: isSelected ? 0 : 1
    border.color: Theme.colors.lightBackground1

    StyledText {
        id: label
        anchors.centerIn: parent
        text: root.title
        textStyle: Theme.text.titleSmall
        font.weight: Font.Medium
        color: root.isSelected ? Theme.darkBlue : Theme.colors.onBackground
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.pressAction) root.pressAction()
    }
}
