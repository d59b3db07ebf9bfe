import QtQuick
import QtQuick.Layouts
import Quorvel

// One board panel: its placeholder while one of its sections loads, else its tab bar over one
// order column per section (and the products tab where asked), cross-fading over 300 ms.
// statuses: [{ status: "NEW", orders: <OrdersListModel> }, …].
Item {
    id: root
    property bool loading: false
    property string placeholder
    property var statuses: []
    property bool withProductsTab: false
    property MenuPageState pageState: null
    property var board: null
    // Panels 1 and 3 start again at their first tab after their placeholder; the preparation
    // panel keeps its tab while the board lives.
    property int currentIndex: 0
    // Per section, the orders that arrived above the card staff work on, not yet scrolled to.
    property var newAbove: ({})
    onLoadingChanged: if (!loading && !withProductsTab) currentIndex = 0

    ShimmerLoading {
        objectName: "columnPlaceholder"
        anchors.fill: parent
        margin: 0
        pictureWidth: 1200
        lightPicture: root.placeholder + ".png"
        darkPicture: root.placeholder + "_dark.png"
        opacity: root.loading ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
    }

    ColumnLayout {
        objectName: "columnContent"
        anchors.fill: parent
        spacing: 0
        opacity: root.loading ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        OrdersTabBar {
            Layout.fillWidth: true
            statuses: root.statuses
            productsCount: root.withProductsTab && root.pageState ? root.pageState.productRows.length : -1
            currentIndex: root.currentIndex
            newAbove: root.newAbove
            onTabTapped: index => root.currentIndex = index
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.currentIndex
            Repeater {
                model: root.statuses
                OrderColumn {
                    required property var modelData
                    objectName: "orderColumn_" + modelData.status
                    orders: modelData.orders
                    board: root.board
                    onNewAboveChanged: {
                        const counts = Object.assign({}, root.newAbove);
                        counts[modelData.status] = newAbove;
                        root.newAbove = counts;
                    }
                }
            }
            Loader {
                active: root.withProductsTab
                sourceComponent: ProductIngredientsTab { pageState: root.pageState }
            }
        }
    }
}
