import QtQuick
import QtQuick.Controls
import Quorvel

// An order's lines in courses, read-only as to order: a header per course, then its lines. Lines
// below quantity 1 or marked deleted show nothing. Quantity and price changes first emit change(),
// then dishCountChange(delta, lineIndex, groupIndex) or updateProductPrice(lineIndex, groupIndex,
// price).
Flickable {
    id: root
    property bool isEditing: false
    // The lines as ProductGroupsView.productsValue hands them over.
    property var products
    property string orderStatus: "None"
    // Asked before a line's keypad opens (see DisheWidget.mayChange).
    property var mayChange: () => true
    signal change()
    signal dishCountChange(int delta, int lineIndex, int groupIndex)
    signal updateProductPrice(int lineIndex, int groupIndex, real price)

    readonly property alias groups: view.groups

    ProductGroupsView {
        id: view
        products: root.products
    }

    clip: true
    contentWidth: width
    // Room after the last course, so its lines scroll clear of the controls below.
    contentHeight: column.implicitHeight + 120
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        width: root.width
        spacing: 8
        Repeater {
            model: view.groups
            delegate: Column {
                id: group
                required property var modelData
                width: column.width
                spacing: 4
                ProductGroupHeader {
                    objectName: "groupHeader_" + group.modelData.index
                    width: parent.width
                    index: group.modelData.index
                }
                Repeater {
                    model: group.modelData.lines
                    delegate: DisheWidget {
                        required property var modelData
                        objectName: "line_" + modelData.productId + "_" + modelData.groupIndex
                        width: group.width
                        visible: modelData.isShown
                        height: visible ? implicitHeight : 0
                        isEditing: root.isEditing
                        line: modelData
                        orderStatus: root.orderStatus
                        mayChange: root.mayChange
                        quantityAction: quantity => {
                            root.change();
                            root.dishCountChange(quantity - modelData.quantity, modelData.lineIndex,
                                                 modelData.groupIndex);
                        }
                        priceAction: price => {
                            root.change();
                            root.updateProductPrice(modelData.lineIndex, modelData.groupIndex, price);
                        }
                    }
                }
            }
        }
    }
}
