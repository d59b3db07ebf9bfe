import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Category chips wrapping on top, the products below in three columns.
ColumnLayout {
    id: root
    property MenuWidgetState pickerState
    signal picked(int row)

    spacing: 12

    Flow {
        objectName: "menuChips"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.pickerState.nodes
            delegate: Loader {
                id: nodeLoader
                required property var modelData
                sourceComponent: modelData.isGroup ? groupChip : categoryChip
                Component {
                    id: categoryChip
                    ProductCategoryChip {
                        categoryId: nodeLoader.modelData.id
                        name: nodeLoader.modelData.name
                        selected: nodeLoader.modelData.id === root.pickerState.selectedCategoryIndex
                        onTapped: root.pickerState.setCategoryIndex(nodeLoader.modelData.id)
                    }
                }
                Component {
                    id: groupChip
                    MenuGridViewItem {
                        pickerState: root.pickerState
                        node: nodeLoader.modelData
                    }
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        NoDishesAddedWidget {
            anchors.fill: parent
            visible: root.pickerState.products.count === 0
        }
        GridView {
            id: productGrid
            objectName: "menuProductsGrid"
            anchors.fill: parent
            visible: root.pickerState.products.count > 0
            clip: true
            cellWidth: width / 3
            cellHeight: 88
            model: root.pickerState.products
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property int index
                required property var model
                width: productGrid.cellWidth
                height: productGrid.cellHeight
                ProductWidget {
                    anchors.fill: parent
                    anchors.margins: 4
                    productId: cell.model.productId
                    name: cell.model.name
                    priceText: cell.model.priceText
                    smallPhotoUrl: cell.model.smallPhotoUrl
                    posStatus: cell.model.posStatus
                    tappable: cell.model.tappable
                    onTapped: root.picked(cell.index)
                }
            }
        }
    }
}
