import QtQuick
import Quorvel

// One choice of the board filter popup; the selected one sits on the primary colour.
Rectangle {
    id: root
    property string label
    property var tapAction: null
    property bool selected: false

    implicitWidth: text.implicitWidth + 24
    implicitHeight: 40
    radius: 8
    color: selected ? Theme.colors.primary : Theme.colors.lightBackground
    StyledText {
        id: text
        anchors.centerIn: parent
        text: root.label
        textStyle: Theme.text.bodyMedium
        color: root.selected ? Theme.darkBlue : Theme.colors.textColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.tapAction) root.tapAction()
    }
}
