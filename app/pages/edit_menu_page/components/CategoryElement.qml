import QtQuick
import QtQuick.Layouts
import Quorvel

// One entry of a category column: the title and its count in a badge; the whole entry takes the tap.
Rectangle {
    id: root
    property string title
    property int count: 0
    property var tapAction: null
    property bool selected: false

    implicitHeight: 44
    radius: 8
    color: root.selected ? Theme.colors.primary : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        StyledText {
            objectName: "entryLabel"
            Layout.fillWidth: true
            text: root.title
            textStyle: Theme.text.bodyLarge
            font.weight: root.selected ? Font.Medium : Font.Normal
            color: root.selected ? Theme.textOn(Theme.colors.primary) : Theme.colors.lightColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            implicitWidth: Math.max(28, badgeText.implicitWidth + 12)
            implicitHeight: 22
            radius: 11
            color: root.selected ? Theme.white : Theme.colors.lightBackground1
            StyledText {
                id: badgeText
                anchors.centerIn: parent
                text: root.count
                textStyle: Theme.text.labelSmall
                color: root.selected ? Theme.darkBlue : Theme.colors.lightColor
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.tapAction) root.tapAction()
    }
}
