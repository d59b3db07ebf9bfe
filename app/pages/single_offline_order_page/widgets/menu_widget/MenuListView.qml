import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Categories and products side by side (1 : 2), each pane scrolling on its own.
RowLayout {
    id: root
    property MenuWidgetState pickerState
    signal picked(int row)

    spacing: 12

    Item {
        Layout.fillHeight: true
        Layout.preferredWidth: (root.width - root.spacing) / 3
        MenuListNoCategoriesWidget {
            anchors.fill: parent
            visible: !root.pickerState.menu || !root.pickerState.menu.hasCategories
        }
        Flickable {
            id: categoriesPane
            objectName: "menuCategoriesPane"
            anchors.fill: parent
            visible: !!root.pickerState.menu && root.pickerState.menu.hasCategories
            clip: true
            contentHeight: categoryColumn.height
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: categoryColumn
                width: categoriesPane.width
                spacing: 6
                Repeater {
                    model: root.pickerState.nodes
                    delegate: Loader {
                        id: nodeLoader
                        required property var modelData
                        width: categoryColumn.width
                        sourceComponent: nodeLoader.modelData.isGroup ? groupNode : categoryNode
                        Component {
                            id: categoryNode
                            ProductCategoryWidget {
                                categoryId: nodeLoader.modelData.id
                                name: nodeLoader.modelData.name
                                selected: nodeLoader.modelData.id === root.pickerState.selectedCategoryIndex
                                onTapped: root.pickerState.setCategoryIndex(nodeLoader.modelData.id)
                            }
                        }
                        Component {
                            id: groupNode
                            Column {
                                id: group
                                readonly property bool expanded: root.pickerState.expandedGroupIds.indexOf(nodeLoader.modelData.id) >= 0
                                // Only a tap animates: a group open from the start shows open at once.
                                property bool tappedOnce: false
                                spacing: 6
                                Rectangle {
                                    objectName: "menuGroupHeader_" + nodeLoader.modelData.id
                                    width: group.width
                                    height: 44
                                    radius: 8
                                    color: "transparent"
                                    RowLayout {
                                        anchors.fill: parent
                                        anchors.leftMargin: 12
                                        anchors.rightMargin: 12
                                        StyledText {
                                            Layout.fillWidth: true
                                            text: nodeLoader.modelData.name
                                            textStyle: Theme.text.titleMedium
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                        }
                                        AssetImage {
                                            width: 20
                                            height: 20
                                            asset: group.expanded ? "assets/icons/Arrow-Up-2-two-tone.png"
                                                                  : "assets/icons/arrow_down.png"
                                            tinted: true
                                            tint: Theme.styles.iconColor
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: {
                                            group.tappedOnce = true;
                                            root.pickerState.onExpandParentSelect(nodeLoader.modelData.id);
                                        }
                                    }
                                }
                                Item {
                                    width: group.width
                                    height: group.expanded ? childColumn.height : 0
                                    clip: true
                                    Behavior on height {
                                        enabled: group.tappedOnce
                                        NumberAnimation { duration: 300 }
                                    }
                                    Column {
                                        id: childColumn
                                        x: 16
                                        width: parent.width - 16
                                        spacing: 6
                                        Repeater {
                                            model: nodeLoader.modelData.children
                                            ProductCategoryWidget {
                                                required property var modelData
                                                width: childColumn.width
                                                categoryId: modelData.id
                                                name: modelData.name
                                                selected: modelData.id === root.pickerState.selectedCategoryIndex
                                                onTapped: root.pickerState.setCategoryIndex(modelData.id)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
        Layout.fillWidth: true
        MenuListNoProductsWidget {
            anchors.fill: parent
            visible: root.pickerState.products.count === 0
        }
        GridView {
            id: productGrid
            objectName: "menuProductsGrid"
            anchors.fill: parent
            visible: root.pickerState.products.count > 0
            clip: true
            cellWidth: width / 2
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
