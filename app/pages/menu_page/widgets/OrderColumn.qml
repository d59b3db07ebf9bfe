import QtQuick
import Quorvel

// The cards of one board section, narrowed by the board search (the section itself while no
// text is searched, so its rows move and change in place), under a pull-to-refresh that
// refetches the whole board. An order arriving above the card staff work on leaves that card where
// it is; newAbove counts such arrivals until staff scroll up.
Item {
    id: root
    property OrdersListModel orders: null
    property var board: null
    readonly property string searchText: Stores.orders ? Stores.orders.ordersSearchState.searchText : ""
    readonly property alias list: list
    readonly property int newAbove: keeper.newAbove

    ColumnScrollKeeper {
        id: keeper
        list: root.list
    }

    OrdersSearchProxy {
        id: searched
        orders: root.searchText.length > 0 ? root.orders : null
        searchText: root.searchText
    }

    PullToRefreshList {
        id: list
        objectName: "orderList"
        anchors.fill: parent
        topMargin: 8
        spacing: 8
        model: root.searchText.length > 0 ? searched : root.orders
        onRefreshRequested: if (Stores.orders) Stores.orders.getAllOrders()
        footer: Item { width: 1; height: 80 }
        delegate: OrderItem {
            required property var orderRecord
            required property var timeElapsedInSeconds
            required property bool isExpanded
            required property bool isLoading
            required property var orderId
            width: ListView.view.width
            order: orderRecord
            elapsed: timeElapsedInSeconds
            expanded: isExpanded
            orderLoading: isLoading
            board: root.board
            // Passive: the card's own taps and the list's drag go on as before.
            PointHandler {
                onActiveChanged: if (active) keeper.notePressed(orderId)
            }
        }
    }
}
