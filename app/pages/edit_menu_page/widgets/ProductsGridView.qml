import QtQuick
import Quorvel

// The products tab's grid: 3 columns in a wide window, tiles as tall as their status rows need.
Item {
    id: root
    property EditMenuState editMenuState
    property real windowWidth: width
    signal backgroundTapped

    EmptyGridMessage {
        objectName: "noDishes"
        anchors.centerIn: parent
        visible: root.editMenuState.products.count === 0
        text: "newOrderPage.noDishesAdded"
    }
    RefreshableGrid {
        id: grid
        objectName: "editMenuProductsGrid"
        anchors.fill: parent
        visible: root.editMenuState.products.count > 0
        cellWidth: width / EditMenuRules.productColumns(root.windowWidth)
        cellHeight: EditMenuRules.productTileHeight(root.editMenuState.subscribedToBolt,
                                                   root.editMenuState.subscribedToWolt) + 12
        model: root.editMenuState.products
        refreshAction: () => root.editMenuState.startProductsRefresh()
        onBackgroundTapped: root.backgroundTapped()
        delegate: Item {
            id: cell
            required property var model
            width: grid.cellWidth
            height: grid.cellHeight
            // Under the tile's controls: a tap on its body is a tap that no control takes.
            MouseArea {
                anchors.fill: parent
                onClicked: grid.tileBodyTapped()
            }
            ProductItem {
                anchors.fill: parent
                anchors.margins: 6
                product: cell.model
                busy: cell.model.busy
                subscribedToBolt: root.editMenuState.subscribedToBolt
                subscribedToWolt: root.editMenuState.subscribedToWolt
                statusAction: (id, channel, status) => root.editMenuState.changeStatus(id, channel, status)
                optionStatusAction: (id, status) => root.editMenuState.changeOptionStatus(id, status)
            }
        }
        Connections {
            target: root.editMenuState
            function onProductsRefreshed() { grid.refreshFinished() }
        }
    }
}
