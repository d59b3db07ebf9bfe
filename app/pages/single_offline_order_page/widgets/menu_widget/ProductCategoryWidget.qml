import QtQuick
import Quorvel

// One category of the list layout: a full-width row, the selected one on the primary colour.
Rectangle {
    id: root
    property var categoryId
    property string name
    property bool selected: false
    signal tapped

    objectName: "menuCategory_" + categoryId
    implicitHeight: 44
    radius: 8
    color: selected ? Theme.colors.primary : Theme.colors.lightBackground

    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        text: root.name
        textStyle: Theme.text.bodyLarge
        color: root.selected ? Theme.darkBlue : Theme.text.bodyLarge.color
        font.weight: root.selected ? 700 : 400
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
