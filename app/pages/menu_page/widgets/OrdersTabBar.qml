import QtQuick
import QtQuick.Layouts
import Quorvel

// The tabs of a board panel: each section's title with a badge counting its whole list (also
// while a search hides cards) and, under it, how many orders came above the card staff work on;
// then the products tab when productsCount is not negative.
Item {
    id: root
    property var statuses: []
    property int productsCount: -1
    property int currentIndex: 0
    // Per section status, the orders that came above the worked card.
    property var newAbove: ({})
    signal tabTapped(int index)

    implicitHeight: 48

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: root.statuses
            delegate: BoardTab {
                required property var modelData
                required property int index
                objectName: "boardTab_" + modelData.status
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: qsTr(DisplayRules.dashboardStatusTitleKey(modelData.status))
                count: modelData.orders ? modelData.orders.count : 0
                note: {
                    const above = root.newAbove[modelData.status] || 0;
                    if (above <= 0)
                        return "";
                    return above === 1 ? qsTr("orderStatus.newOrderAbove")
                                       : qsTr("orderStatus.newOrdersAbove").replace("{}", above);
                }
                selected: root.currentIndex === index
                onTapped: root.tabTapped(index)
            }
        }
        OrdersTabProducts {
            objectName: "boardTab_PRODUCTS"
            visible: root.productsCount >= 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            count: Math.max(0, root.productsCount)
            selected: root.currentIndex === root.statuses.length
            onTapped: root.tabTapped(root.statuses.length)
        }
    }
}
