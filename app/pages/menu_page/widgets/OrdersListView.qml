import QtQuick
import Quorvel

// The rows of the chosen status group, narrowed by the board search, under a pull-to-refresh;
// the empty state only when the group itself has no order (a search that matches nothing
// leaves an empty list). One row shows its actions at a time; a tap on a row closes them.
Item {
    id: root
    property OrdersListModel orders: null
    // The list layout that the rows call (OrderSlidableItem.page).
    property var host: null
    readonly property string searchText: Stores.orders ? Stores.orders.ordersSearchState.searchText : ""
    readonly property alias list: list
    property var openRow: null

    function rowOpened(row) {
        if (root.openRow && root.openRow !== row)
            root.openRow.swipe.close();
        root.openRow = row;
    }
    // Closes an open pane; true when there was one.
    function closeOpenRow() {
        const open = root.openRow && root.openRow.swipe.position !== 0 ? root.openRow : null;
        root.openRow = null;
        if (!open)
            return false;
        open.swipe.close();
        return true;
    }

    OrdersSearchProxy {
        id: searched
        orders: root.searchText.length > 0 ? root.orders : null
        searchText: root.searchText
    }

    PullToRefreshList {
        id: list
        objectName: "ordersList"
        anchors.fill: parent
        spacing: 8
        visible: !!root.orders && root.orders.count > 0
        model: root.searchText.length > 0 ? searched : root.orders
        onRefreshRequested: if (Stores.orders) Stores.orders.getAllOrders()
        delegate: OrderSlidableItem {
            required property var orderRecord
            required property var timeElapsedInSeconds
            width: ListView.view.width
            order: orderRecord
            elapsed: timeElapsedInSeconds
            page: root.host
        }
    }

    PullToRefreshList {
        objectName: "ordersListEmpty"
        anchors.fill: parent
        visible: !list.visible
        model: 1
        onRefreshRequested: if (Stores.orders) Stores.orders.getAllOrders()
        delegate: Column {
            width: ListView.view.width
            topPadding: 80
            spacing: 12
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/icons/empty_states.png"
                width: 220
                fillMode: Image.PreserveAspectFit
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("orderHistoryPage.youDontHaveAnyOrders")
                textStyle: Theme.text.titleMedium
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("orderHistoryPage.createYourOfflineOrder")
                textStyle: Theme.text.bodyMedium
                color: Theme.colors.lightText
            }
        }
    }
}
