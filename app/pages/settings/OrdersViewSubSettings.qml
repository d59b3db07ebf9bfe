import QtQuick
import Quorvel

// List or board for the orders board; a tap anywhere on a row chooses it.
Column {
    id: root
    objectName: "viewModePanel"
    readonly property var settings: Stores.settings
    spacing: 8

    SettingsHeading { text: qsTr(SettingsPageRules.sectionKey(4)) }
    Repeater {
        model: [{ mode: "LIST", icon: "assets/icons/list_view.png", key: "dashboardPage.list" },
                { mode: "BOARD", icon: "assets/icons/board_view.png", key: "dashboardPage.board" }]
        delegate: Item {
            required property var modelData
            objectName: "viewRow_" + modelData.mode
            width: 200
            height: 40
            MouseArea {
                anchors.fill: parent
                onClicked: root.settings.changeViewMode(modelData.mode)
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    asset: modelData.icon
                    tinted: true
                    tint: Theme.colors.textColor
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(modelData.key)
                    textStyle: Theme.text.titleSmall
                }
            }
            ThemedRadio {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: root.settings !== null && root.settings.selectedViewMode === modelData.mode
                onClicked: root.settings.changeViewMode(modelData.mode)
            }
        }
    }
}
