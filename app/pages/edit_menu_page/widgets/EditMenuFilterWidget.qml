import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

// The product filter panel: a group of choices per channel of the branch; choices take force
// only through apply.
Item {
    id: root
    property EditMenuFilterState filterState
    property bool subscribedToBolt: false
    property bool subscribedToWolt: false

    objectName: "editMenuFilterWidget"
    implicitWidth: 434
    implicitHeight: content.implicitHeight + 64

    DropShadow {
        anchors.fill: card
        source: card
        visible: !Theme.isDarkMode
        radius: 4
        samples: 9
        spread: 0.2
        color: "#D0D0D0"
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 10
        color: Theme.colors.background
    }
    // Taps inside the panel that no control takes stop here.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        id: content
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            StyledText {
                Layout.fillWidth: true
                text: qsTr("orderCustomFilter.filter")
                textStyle: Theme.text.titleLarge
                font.weight: Font.Medium
            }
            Rectangle {
                objectName: "filterClearAll"
                implicitWidth: clearText.implicitWidth + 16
                implicitHeight: 36
                color: "transparent"
                StyledText {
                    id: clearText
                    anchors.centerIn: parent
                    text: qsTr("orderCustomFilter.clearAll")
                    color: Theme.colors.lightColor
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.filterState.discardAllChanges()
                }
            }
            CustomCloseButton {
                objectName: "filterClose"
                tapAction: () => root.filterState.closeDialog()
            }
        }
        Repeater {
            model: EditMenuRules.filterGroups(root.subscribedToBolt, root.subscribedToWolt)
            ProductStatusFilterWidget {
                required property var modelData
                required property int index
                objectName: "filterGroup_" + modelData.channel
                Layout.topMargin: index === 0 ? 32 : 24
                title: (modelData.channel === "Pos" ? "POS" : modelData.channel) + " " + qsTr("keywords.status")
                choices: modelData.choices
                edited: ({ Pos: root.filterState.editedPosStatusFilter, Shop: root.filterState.editedShopStatusFilter,
                           Bolt: root.filterState.editedBoltStatusFilter,
                           Wolt: root.filterState.editedWoltStatusFilter })[modelData.channel]
                chooseAction: choice => root.filterState.setStatusFilter(modelData.channel, choice)
            }
        }
        LoadingButton {
            objectName: "filterApply"
            Layout.topMargin: 32
            Layout.preferredWidth: 240
            text: qsTr("keywords.apply")
            pressAction: root.filterState.isEdited ? () => root.filterState.applyEditedFilters() : null
        }
    }
}
