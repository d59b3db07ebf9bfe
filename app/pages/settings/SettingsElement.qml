import QtQuick
import Quorvel

// One section entry of the settings menu.
Rectangle {
    id: root
    property string title
    property bool isSelected: false
    signal tapped

    width: 200
    height: 44
    radius: 8
    color: isSelected ? Theme.colors.primary : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }

    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 16
        width: parent.width - 32
        elide: Text.ElideRight
        text: root.title
        textStyle: Theme.text.titleSmall
        color: root.isSelected ? Theme.darkBlue : Theme.colors.lightColor1
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
