import QtQuick
import Quorvel

// The board filter's button with its popup: platform, payment status and mode are chosen in
// the popup and applied together; a dot marks an applied choice other than "all". Every close
// of the popup drops what was chosen and not applied.
PopupButton {
    id: root
    objectName: "ordersFilterButton"
    readonly property var filterState: Stores.orders ? Stores.orders.ordersFilterState : null
    // Worked out once, when the button is first built.
    property var platformChoices: []
    Component.onCompleted: platformChoices = BoardFilterChoices.platformChoices()

    offset: Qt.point(0, 44)
    panelSize: Qt.size(380, 424)
    width: face.width
    height: face.height

    AppBarTile {
        id: face
        label: qsTr("orderCustomFilter.filter")
        picture: AssetImage {
            width: 32
            height: 32
            asset: "assets/icons/filter_three_lines.png"
            tinted: true
            tint: Theme.colors.textColor
        }
        Rectangle {
            objectName: "filterDot"
            visible: !!root.filterState && root.filterState.hasAppliedChoice
            x: parent.width - 16
            y: 6
            width: 8
            height: 8
            radius: 4
            color: Theme.colors.red
        }
    }

    Connections {
        target: root.panel
        function onClosed() {
            if (root.filterState)
                root.filterState.discardChanges();
        }
    }

    content: Item {
        objectName: "ordersFilterPopup"
        implicitWidth: 380
        implicitHeight: 424

        Column {
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 12

            Item {
                width: parent.width
                height: 32
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("orderFiltersModal.filters")
                    textStyle: Theme.text.titleLarge
                    font.bold: true
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    StyledText {
                        objectName: "filterClear"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("orderFiltersModal.clear")
                        textStyle: Theme.text.bodyMedium
                        color: Theme.colors.blue
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.filterState.clearFilters()
                        }
                    }
                    AssetImage {
                        objectName: "filterClose"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        asset: "assets/icons/Close-Square-two-tone.png"
                        tinted: true
                        tint: Theme.colors.textColor
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.panel.close()
                        }
                    }
                }
            }

            Repeater {
                model: [
                    { heading: "orderFiltersModal.filterByPlatform", choices: root.platformChoices,
                      edited: "editedPlatformFilterType", set: "setPlatformFilterType", group: "platform" },
                    { heading: "orderFiltersModal.filterByPaymentStatus", choices: BoardFilterChoices.paymentStatusChoices(),
                      edited: "editedPaymentStatusFilterType", set: "setPaymentStatusFilterType", group: "payment" },
                    { heading: "orderFiltersModal.filterByMode", choices: BoardFilterChoices.modeChoices(),
                      edited: "editedModeFilterType", set: "setModeFilterType", group: "mode" }
                ]
                delegate: Column {
                    id: group
                    required property var modelData
                    width: parent.width
                    spacing: 8
                    StyledText {
                        text: qsTr(group.modelData.heading)
                        textStyle: Theme.text.titleSmall
                        color: Theme.colors.lightColor1
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: group.modelData.choices
                            delegate: FilterTypeButton {
                                required property var modelData
                                objectName: "filterChoice_" + group.modelData.group + "_" + modelData.name
                                label: qsTr(modelData.label)
                                selected: !!root.filterState && root.filterState[group.modelData.edited] === modelData.name
                                tapAction: () => root.filterState[group.modelData.set](modelData.name)
                            }
                        }
                    }
                }
            }
        }

        LoadingButton {
            objectName: "applyFiltersButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            x: 20
            width: parent.width - 40
            buttonSize: "MEDIUM"
            buttonColor: "YELLOW"
            text: qsTr("orderFiltersModal.applyFilters")
            isDisabled: !root.filterState || !root.filterState.isEdited
            pressAction: () => {
                root.filterState.applyChanges();
                root.closeWithValue(true);
            }
        }
    }
}
