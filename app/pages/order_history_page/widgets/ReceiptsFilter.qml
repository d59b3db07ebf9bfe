import QtQuick
import QtQuick.Layouts
import Quorvel

// The history's filter row: a tab per period and the custom range's chip at the left, the
// filter button and the sort toggle at the right; the two groups wrap onto two lines when the
// row is short. Period tabs are inert while the first page loads (the store ignores them).
Flow {
    id: root
    property OrderHistoryState store

    objectName: "receiptsFilter"
    spacing: 12
    readonly property bool wraps: periods.implicitWidth + tools.implicitWidth + spacing > width

    Row {
        id: periods
        spacing: 12
        Repeater {
            model: root.store.periodTabs
            FilterTabItem {
                required property var modelData
                value: modelData.value
                title: qsTr(modelData.titleKey)
                isSelected: root.store.receiptsFilterType === modelData.value
                pressAction: () => root.store.tapPeriod(modelData.value)
            }
        }
        Rectangle {
            id: customChip
            objectName: "customRangeChip"
            readonly property bool shown: root.store.receiptsFilterType === "CUSTOM"
            implicitWidth: chipRow.implicitWidth + 24
            implicitHeight: 40
            radius: 8
            color: Theme.colors.background
            opacity: shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 8
                StyledText {
                    objectName: "customRangeText"
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property bool hasRange: root.store.customRangeText.length > 0
                    text: hasRange ? root.store.customRangeText : qsTr("orderCustomFilter.customDate")
                    textStyle: Theme.text.titleSmall
                    color: hasRange ? Theme.colors.onBackground : Theme.colors.lightColor
                }
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    asset: "assets/icons/calendar.png"
                    tinted: true
                    tint: Theme.styles.iconColor
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: customChip.shown
                cursorShape: Qt.PointingHandCursor
                onClicked: root.store.openPicker()
            }
        }
    }
    // Pushes the tools to the right end while both groups share one line.
    Item {
        width: root.wraps ? 0 : Math.max(0, root.width - periods.implicitWidth - tools.implicitWidth - 2 * root.spacing)
        height: 1
    }
    Row {
        id: tools
        spacing: 12
        FilterButton {
            store: root.store
        }
        FilterByDateWidget {
            isFilterByHighToLow: root.store.isFilterByHighToLow
            pressAction: () => root.store.filterByDate()
        }
    }
}
