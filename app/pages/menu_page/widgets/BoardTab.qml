import QtQuick
import Quorvel

// One tab of a board panel: its title and a count badge (corners of radius 8), and under them a
// short note when one is given; the selected tab in the highlight colour over the tab indicator.
Item {
    id: tab
    property string title
    property int count: 0
    property string note
    property bool selected: false
    property color badgeColor: Theme.colors.fieldBackground
    signal tapped()

    Row {
        id: titleRow
        anchors.centerIn: parent
        anchors.verticalCenterOffset: tab.note.length > 0 ? -7 : 0
        spacing: 6
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.title
            textStyle: Theme.text.titleSmall
            // Yellow reads 1.4:1 on the light theme's columns: there the selected title is dark
            // blue and the bar under it carries the yellow.
            color: !tab.selected ? Theme.colors.lightColor : Theme.isDarkMode ? Theme.accent : Theme.colors.onBackground
        }
        Rectangle {
            objectName: "tabBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(24, badgeText.implicitWidth + 12)
            height: 22
            radius: 8
            color: tab.badgeColor
            readonly property alias text: badgeText.text
            StyledText {
                id: badgeText
                anchors.centerIn: parent
                text: String(tab.count)
                textStyle: Theme.text.labelSmall
            }
        }
    }
    StyledText {
        objectName: "tabNote"
        anchors.top: titleRow.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, tab.width - 8)
        visible: tab.note.length > 0
        text: tab.note
        textStyle: Theme.text.labelSmall
        elide: Text.ElideRight
        color: Theme.colors.lightColor
    }
    MD2Indicator {
        anchors.fill: parent
        visible: tab.selected
    }
    TapHandler { onTapped: tab.tapped() }
}
