import QtQuick
import Quorvel

// The left column of both tabs: the heading, then the list, or the empty state without categories.
Item {
    id: root
    property bool hasEntries: false
    default property alias list: listHolder.data

    Column {
        anchors.fill: parent
        spacing: 12
        StyledText {
            text: qsTr("editMenuPage.categories")
            textStyle: Theme.text.titleMedium
            font.weight: Font.Bold
        }
        Item {
            id: listHolder
            width: parent.width
            height: parent.height - y
            visible: root.hasEntries
        }
        Column {
            objectName: "noCategories"
            visible: !root.hasEntries
            width: parent.width
            topPadding: 40
            spacing: 12
            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                asset: "assets/icons/empty_menu.png"
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("editMenuPage.noCategoriesAdded")
                color: Theme.colors.lightColor
            }
        }
    }
}
