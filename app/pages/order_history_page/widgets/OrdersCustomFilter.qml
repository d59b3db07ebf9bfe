import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

// The filter panel over the history page. Its choices live in a store of their own, seeded
// from the history store at each opening and written back only by apply, which then reloads
// the first page. A tap on the band at the top closes the panel; the blurred rest swallows taps.
Item {
    id: root
    property OrderHistoryState store
    property Item source: null
    property real headerHeight: 80

    objectName: "ordersCustomFilter"
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    OrdersCustomFilterState {
        id: panel
        historyState: root.store
    }

    MouseArea {
        objectName: "filterTopBand"
        width: parent.width
        height: root.headerHeight
        onClicked: panel.close()
    }
    Item {
        id: veil
        y: root.headerHeight
        width: parent.width
        height: parent.height - root.headerHeight
        clip: true
        GaussianBlur {
            x: 0
            y: -veil.y
            width: root.width
            height: root.height
            source: root.source
            radius: 6
            samples: 13
            deviation: 2
            visible: root.source !== null
        }
        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: card
            objectName: "filterPanel"
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 8
            width: 434
            height: content.implicitHeight + 64
            radius: 10
            color: Theme.colors.background
            border.width: Theme.isDarkMode ? 0 : 1
            border.color: Theme.colors.lightBackground1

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
                        objectName: "historyFilterClearAll"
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
                            onClicked: panel.cleareAll()
                        }
                    }
                    CustomCloseButton {
                        objectName: "historyFilterClose"
                        tapAction: () => panel.close()
                    }
                }
                StyledText {
                    Layout.topMargin: 24
                    text: qsTr("orderCustomFilter.status")
                    textStyle: Theme.text.titleSmall
                    font.weight: Font.Medium
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 8
                    Repeater {
                        model: panel.statusFilters
                        FilterTabItem {
                            required property string modelData
                            value: modelData
                            title: DisplayRules.orderStatusTitle(modelData)
                            isSelected: panel.statusFilterType === modelData
                            unselectedColor: Theme.colors.lightBackground
                            pressAction: () => panel.setStatus(modelData)
                        }
                    }
                }
                EmployesField {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    employees: panel.courierNames
                    selectedName: panel.selectedCourierName
                    selectAction: index => panel.selectCourier(index)
                }
                StyledText {
                    Layout.topMargin: 24
                    text: qsTr("orderCustomFilter.orderMode")
                    textStyle: Theme.text.titleSmall
                    font.weight: Font.Medium
                }
                Row {
                    Layout.topMargin: 8
                    spacing: 8
                    Repeater {
                        model: [{ value: "Online", titleKey: "orderType.online" },
                                { value: "Offline", titleKey: "orderType.offlineMode" }]
                        FilterTabItem {
                            required property var modelData
                            value: modelData.value
                            title: qsTr(modelData.titleKey)
                            isSelected: panel.selectedOrderMode === modelData.value
                            unselectedColor: Theme.colors.lightBackground
                            pressAction: () => panel.setMode(modelData.value)
                        }
                    }
                }
                LoadingButton {
                    objectName: "historyFilterApply"
                    Layout.topMargin: 32
                    Layout.fillWidth: true
                    buttonSize: "MEDIUM"
                    text: qsTr("orderCustomFilter.applyFilters")
                    isDisabled: panel.isDisabledButton
                    pressAction: () => panel.apply()
                }
            }
        }
    }
}
