import QtQuick
import Quorvel

// One tab of the order screens: its title over a bar, both in the tab's colour.
Item {
    id: root
    property string title
    property string status: "Pending"
    property bool isSelected: false
    property int barWidth: 78
    property int sidePadding: 22
    readonly property color tint: {
        // Read again when the theme changes.
        Theme.isDarkMode;
        return DisplayRules.tabLabelColor(status, isSelected);
    }

    implicitWidth: column.implicitWidth + 2 * sidePadding
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        Item { width: 1; height: 12 }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            textStyle: Theme.text.titleSmall
            // Read again when the theme changes.
            color: {
                Theme.isDarkMode;
                return DisplayRules.tabTitleColor(root.status, root.isSelected);
            }
        }
        Item { width: 1; height: 16 }
        Item {
            // Top corners rounded by 2, bottom corners square.
            width: root.barWidth
            height: 3
            clip: true
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                width: parent.width
                height: parent.height + 2
                radius: 2
                color: root.tint
                Behavior on color { ColorAnimation { duration: 150 } }
            }
        }
    }
}
