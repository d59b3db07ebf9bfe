import QtQuick
import Quorvel

// The products tab's page: one row per product and per option of the in-preparation tally;
// a pull refetches the in-preparation section.
PullToRefreshList {
    id: root
    objectName: "productIngredientsList"
    property MenuPageState pageState: null
    model: pageState ? pageState.productRows : []
    onRefreshRequested: if (Stores.orders) Stores.orders.refreshInPrepOrders()
    delegate: OrderProductIngredientItem {
        required property var modelData
        x: 24
        width: ListView.view.width - 48
        row: modelData
    }
}
