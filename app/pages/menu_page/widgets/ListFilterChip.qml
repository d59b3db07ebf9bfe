import QtQuick
import Quorvel

// The button shape of the list layout's chips: highlighted when selected, outlined in black in
// the dark theme.
Rectangle {
    id: chip
    property bool selected: false
    default property alias content: inner.data
    readonly property color labelColor: selected ? "#212735" : Theme.colors.onBackground
    signal tapped()

    implicitWidth: inner.implicitWidth + 32
    implicitHeight: 40
    radius: 20
    color: selected ? Theme.colors.primary : Theme.colors.cardBackground
    border.width: Theme.isDarkMode ? 1 : 0
    border.color: "black"
    Row {
        id: inner
        anchors.centerIn: parent
    }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.tapped()
    }
}
