import QtQuick
import Quorvel

// The board layout: three equal panels (new and scheduled; in preparation with the products
// tab; ready and delivery). While shown, every New and Scheduled card starts expanded; when the
// layout goes (or its section is left), every card comes back collapsed.
Item {
    id: root
    objectName: "ordersBoardView"
    required property MenuPageState pageState
    readonly property OrdersState orders: Stores.orders

    // The board's open-order handler: (order record, isEdit) → a promise that settles when the
    // opened screen or dialog is done.
    function openOrder(order, isEdit) {
        const dialog = root.pageState.openOrder(order, isEdit === true);
        return dialog ? opener.open(order, dialog) : Promise.resolve(undefined);
    }

    // The side dialog of an online order ("AcceptOnlineOrderPage", "EditOnlineOrderPage").
    function openOnlineDialog(order, dialog) {
        return opener.open(order, dialog);
    }
    // Asks before rejecting; only an explicit yes hands a Rejected copy to the open-order handler.
    function confirmReject(order) {
        return UiUtils.open(rejectDialog, root, {}, true, false).then(yes => {
            if (yes === true)
                return root.openOrder(root.pageState.rejectedCopy(order), false);
        });
    }

    // "Not delivered" ends the order at once: resolves true only on an explicit yes. `question`
    // names the money the order holds.
    function confirmNotDelivered(question) {
        return UiUtils.open(notDeliveredDialog, root, question ? { question: question } : {}, true, false);
    }

    OnlineOrderOpener {
        id: opener
        context: root
    }
    Component {
        id: rejectDialog
        RejectOrderDialog {}
    }
    Component {
        id: notDeliveredDialog
        NotDeliveredDialog {}
    }

    // Whether the board's dashboard section is the chosen one. An order screen pushed over the
    // dashboard hides the board without removing it, so visibility does not count here.
    property bool shown: true

    function mounted(present) {
        if (!root.orders)
            return;
        if (present)
            root.orders.expandNewAndScheduledOrders();
        else
            root.orders.collapseAllOrders();
    }
    Component.onCompleted: mounted(shown)
    Component.onDestruction: mounted(false)
    onShownChanged: mounted(shown)

    Row {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        readonly property real panelWidth: (width - 2 * spacing) / 3

        DashboardOrderColumn {
            objectName: "boardPanel_0"
            width: parent.panelWidth
            height: parent.height
            loading: !!root.orders && (root.orders.newOrdersLoading.isLoading
                                       || root.orders.scheduledOrdersLoading.isLoading)
            placeholder: "assets/icons/new_and_scheduled_column_shimmer"
            statuses: root.orders ? [{ status: "NEW", orders: root.orders.newOrdersModel },
                                     { status: "SCHEDULED", orders: root.orders.scheduledOrdersModel }] : []
            board: root
        }
        DashboardOrderColumn {
            objectName: "boardPanel_1"
            width: parent.panelWidth
            height: parent.height
            loading: !!root.orders && root.orders.inPrepOrdersLoading.isLoading
            placeholder: "assets/icons/in_preparation_column_shimmer"
            statuses: root.orders ? [{ status: "IN_PREPARATION", orders: root.orders.inPrepOrdersModel }] : []
            withProductsTab: true
            pageState: root.pageState
            board: root
        }
        DashboardOrderColumn {
            objectName: "boardPanel_2"
            width: parent.panelWidth
            height: parent.height
            loading: !!root.orders && (root.orders.readyOrdersLoading.isLoading
                                       || root.orders.deliveryOrdersLoading.isLoading)
            placeholder: "assets/icons/ready_and_in_delivery_column_shimmer"
            statuses: root.orders ? [{ status: "READY", orders: root.orders.readyOrdersModel },
                                     { status: "DELIVERY", orders: root.orders.deliveryOrdersModel }] : []
            board: root
        }
    }
}
