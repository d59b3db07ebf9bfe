import QtQuick
import Quorvel

// One category of the grid layout. Outside a group the selected chip has the primary colour;
// inside a group the background stays clear and only the name's colour marks the selection.
Rectangle {
    id: root
    property var categoryId
    property string name
    property bool selected: false
    property bool inGroup: false
    signal tapped

    objectName: "menuChip_" + categoryId
    implicitWidth: label.implicitWidth + 28
    implicitHeight: 38
    radius: 19
    color: inGroup ? "transparent" : selected ? Theme.colors.primary : Theme.colors.lightBackground

    StyledText {
        id: label
        anchors.centerIn: parent
        text: root.name
        textStyle: Theme.text.bodyLarge
        color: root.inGroup ? (root.selected ? Theme.colors.primary : Theme.text.bodyLarge.color)
                            : (root.selected ? Theme.darkBlue : Theme.text.bodyLarge.color)
        font.weight: root.selected ? 700 : 400
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
