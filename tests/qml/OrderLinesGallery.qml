import QtQuick
import QtQuick.Layouts
import Quorvel

// The order-line components over a demo order's lines, in the theme in force: the read-only list
// of a sent order, the editing list over its OrderProductsState (wired as an order page wires it),
// and the course badges. The tests read `events` for what the lists reported, in order.
Rectangle {
    id: gallery
    objectName: "orderLinesGallery"
    color: Theme.styles.scaffoldBackground
    implicitWidth: 1280
    implicitHeight: 720

    property OrderProductsState orderProductsState: orderLinesSupport.demoOrderProducts()
    property var events: []

    function record(event) {
        events = events.concat([event]);
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 440
            Layout.fillHeight: true
            color: Theme.colors.background
            radius: 10
            GroupedProductsList {
                objectName: "groupedList"
                anchors.fill: parent
                anchors.margins: 12
                products: orderLinesSupport.demoProducts()
                orderStatus: "InPreparation"
                onChange: gallery.record("change")
                onDishCountChange: (delta, line, group) => gallery.record(["count", delta, line, group].join(":"))
                onUpdateProductPrice: (line, group, price) => gallery.record(["price", line, group, price].join(":"))
            }
        }
        Rectangle {
            Layout.preferredWidth: 560
            Layout.fillHeight: true
            color: Theme.colors.background
            radius: 10
            ReorderableProductsList {
                objectName: "reorderableList"
                anchors.fill: parent
                anchors.margins: 12
                orderProductsState: gallery.orderProductsState
                onChange: gallery.record("change")
                onDishCountChange: (delta, line, group) => {
                    gallery.record(["count", delta, line, group].join(":"));
                    gallery.orderProductsState.changeDishCount(delta, line, group);
                }
                onUpdateProductPrice: (line, group, price) => {
                    gallery.record(["price", line, group, price].join(":"));
                    gallery.orderProductsState.updateProductPrice(line, group, price);
                }
                onAddGroup: line => {
                    gallery.record("addGroup:" + line);
                    gallery.orderProductsState.addGroup(line);
                }
                onDeleteGroup: {
                    gallery.record("deleteGroup");
                    gallery.orderProductsState.deleteGroup();
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.colors.background
            radius: 10
            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Repeater {
                    model: [0, 3, 8, 13, 27]
                    delegate: ProductGroupHeader {
                        required property int modelData
                        objectName: "galleryHeader_" + modelData
                        width: parent.width
                        index: modelData
                        isSelected: modelData === 3
                    }
                }
                Row {
                    spacing: 4
                    Repeater {
                        model: [0, 1, 3, 27]
                        delegate: ProductGroupIndicator {
                            required property int modelData
                            objectName: "indicator_" + modelData
                            index: modelData
                        }
                    }
                    ProductGroupEndIndicator {}
                }
                AddGroupButton {}
            }
        }
    }
}
