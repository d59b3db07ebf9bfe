import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The order-history section: the filter row, then the table of past orders, a busy indicator
// while the first page loads, or the empty state; the filter panel lies over it while open.
// The page makes its store once, subscribes it to the hub and starts the first fetch.
Rectangle {
    id: root
    objectName: "orderHistoryPage"
    color: Theme.styles.scaffoldBackground

    readonly property OrderHistoryState store: historyState
    readonly property bool busy: historyState.loadingState.isLoading
    readonly property bool hasRows: historyState.ordersHistoryFiltered.count > 0

    OrderHistoryState {
        id: historyState
    }
    Component.onCompleted: historyState.start()

    // The range picker: the store asks, the page shows it; closing it tells the store, which
    // brings the previous period back when no range came.
    Connections {
        target: historyState
        function onPickerRequested() {
            UiUtils.open(rangePicker, root, {}, true, false).then(() => historyState.pickerClosed());
        }
    }
    Component {
        id: rangePicker
        Rectangle {
            property var dialog: null
            objectName: "historyRangePicker"
            implicitWidth: Math.min(720, (root.Window.window ? root.Window.window.width : root.width) * 0.7)
            implicitHeight: picker.implicitHeight + 48
            radius: 12
            color: Theme.styles.dialogBackground
            CalendarRangePicker {
                id: picker
                objectName: "historyCalendar"
                x: 24
                y: 24
                width: parent.width - 48
                initialStart: historyState.startDate
                initialEnd: historyState.endDate
                onApply: (start, end) => historyState.onApplyCalendarFilter(start, end)
                onClose: () => { if (parent.dialog) parent.dialog.finish(undefined); }
            }
        }
    }

    Item {
        id: below
        anchors.fill: parent

        ReceiptsFilter {
            id: filterRow
            x: 24
            y: 20
            width: parent.width - 48
            store: historyState
        }

        Item {
            id: body
            anchors.top: filterRow.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Item {
                anchors.fill: parent
                visible: root.hasRows || root.busy
                BusyIndicator {
                    objectName: "historyBusyIndicator"
                    anchors.centerIn: parent
                    running: root.busy
                    opacity: root.busy ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
                DataTableWidget {
                    anchors.fill: parent
                    anchors.bottomMargin: 12
                    store: historyState
                    opacity: root.busy ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
            }

            Column {
                objectName: "historyEmptyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 480)
                spacing: 12
                visible: !root.hasRows && !root.busy
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 160
                    asset: "assets/icons/empty_states.png"
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("orderHistoryPage.youDontHaveAnyOrders")
                    textStyle: Theme.text.titleLarge
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("orderHistoryPage.createYourOfflineOrder")
                    color: Theme.colors.lightColor
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: historyState.isOptionalFilterOpen
        sourceComponent: Component {
            OrdersCustomFilter {
                store: historyState
                source: below
                headerHeight: filterRow.y + filterRow.height + 10
            }
        }
    }
}
