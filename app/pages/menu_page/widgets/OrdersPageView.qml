import QtQuick
import QtQuick.Layouts
import Quorvel

// The list layout of the orders board: the status and station chips, the column titles and the
// rows of the chosen group (a placeholder while any board section loads). It remembers the row
// that showed its actions last and closes it when another status is chosen.
Item {
    id: page
    objectName: "ordersPageView"
    readonly property OrdersState orders: Stores.orders
    property var lastShownRow: null

    OrdersPageState {
        id: pageState
    }
    OnlineOrderOpener {
        id: opener
        context: page
    }
    Component {
        id: rejectDialog
        RejectOrderDialog {}
    }
    Component {
        id: cancelDialog
        CancelActionDialog {}
    }
    Component {
        id: notDeliveredDialog
        NotDeliveredDialog {}
    }
    Component {
        id: detailsDialog
        OrderDetailsDialog {}
    }

    // ---- what the rows call ----
    function actionsShown(row) {
        page.lastShownRow = row;
    }
    function rowOpened(row) {
        listView.item && listView.item.rowOpened(row);
    }
    function closeOpenRow() {
        return !!listView.item && listView.item.closeOpenRow();
    }
    // "REJECT", "CANCEL" or "NOT_DELIVERED": resolves true only on an explicit yes. `question`, when
    // given, replaces the dialog's own (Not delivered names the money the order holds).
    function confirmAction(action, question) {
        const dialogs = { REJECT: rejectDialog, CANCEL: cancelDialog, NOT_DELIVERED: notDeliveredDialog };
        return UiUtils.open(dialogs[action], page, question ? { question: question } : {}, true, false);
    }
    function openOnlineDialog(order, dialog) {
        return opener.open(order, dialog);
    }
    // The row's open-order operation: its screen, or the online order's side dialog.
    function openOrder(rowModel, isEdit, isPay) {
        const dialog = rowModel.openOrder(isEdit === true, isPay === true);
        return dialog ? opener.open(rowModel.order, dialog) : Promise.resolve(undefined);
    }
    function openDetails(order) {
        return UiUtils.open(detailsDialog, page, { order: order }, true, false);
    }

    function selectStatus(status) {
        if (listView.item)
            listView.item.list.positionViewAtBeginning();
        const row = page.lastShownRow;
        if (row && row.swipe.position !== 0) {
            try {
                row.swipe.close();
            } catch (e) {
                console.warn("Controller Error", e);
            }
        }
        if (page.orders)
            page.orders.selectedDashboardStatus = status;
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        Flow {
            id: listChips
            objectName: "listChips"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: pageState.statusChips
                OrdersListViewStatusFilter {
                    required property var modelData
                    status: modelData.status
                    title: qsTr(modelData.titleKey)
                    count: modelData.count
                    selected: !!page.orders && page.orders.selectedDashboardStatus === modelData.status
                    onTapped: page.selectStatus(modelData.status)
                }
            }
            OrdersListViewStationFilter {
                station: ({ id: -1, name: qsTr("orderCustomFilter.allStations") })
                selected: !!page.orders && page.orders.selectedStationId === -1
                onTapped: if (page.orders) page.orders.clearStation()
            }
            Repeater {
                model: pageState.stations
                OrdersListViewStationFilter {
                    required property var modelData
                    station: modelData
                    selected: !!page.orders && page.orders.selectedStationId === modelData.id
                    onTapped: if (page.orders) page.orders.updateStation(modelData.id, modelData.name)
                }
            }
        }

        OrderListViewHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property bool loading: !!page.orders && page.orders.hasLoading

            ShimmerLoading {
                objectName: "listPlaceholder"
                anchors.fill: parent
                margin: 0
                pictureWidth: 1200
                lightPicture: "assets/icons/list_view_shimmer.png"
                darkPicture: "assets/icons/list_view_shimmer_dark.png"
                opacity: parent.loading ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
            }
            Loader {
                id: listView
                anchors.fill: parent
                opacity: parent.loading ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                sourceComponent: OrdersListView {
                    orders: page.orders ? page.orders.listViewOrdersModel : null
                    host: page
                }
            }
        }
    }
}
