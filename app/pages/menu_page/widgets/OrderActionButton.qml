import QtQuick
import QtQuick.Layouts
import Quorvel

// One action of a row's pane: a disc in the action's colour with its icon, and the label below.
// Its first build tells the page which row showed its actions last.
Item {
    id: button
    objectName: "rowAction_" + action.name
    required property var action
    required property var row

    Component.onCompleted: if (row.page) row.page.actionsShown(row)

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Item { Layout.preferredHeight: 18 }
        // At least 40 px across: the disc is what a finger aims at.
        Rectangle {
            objectName: "actionDisc"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: button.action.color
            AssetImage {
                anchors.centerIn: parent
                width: 20
                height: 20
                asset: button.action.icon
                // The discs keep their colours in both themes, and so do their icons.
                followsTheme: false
                tinted: (button.action.iconTint || "").length > 0
                tint: tinted ? button.action.iconTint : "transparent"
            }
        }
        StyledText {
            Layout.fillWidth: true
            Layout.leftMargin: 5
            Layout.rightMargin: 5
            horizontalAlignment: Text.AlignHCenter
            text: button.action.label
            elide: Text.ElideRight
            textStyle: Theme.text.bodySmall
        }
        Item { Layout.fillHeight: true }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.row.tapAction(button.action.name)
    }
}
