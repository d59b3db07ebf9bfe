import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The receipt tab of the pickup and delivery screens: the edit button, the lines (editable while
// the store edits them) and, floating over the lines' lower part, the totals, the client name,
// the kitchen note, the kitchen-print switch and the cook button. The quick screen gives it its
// own top control, bottom row and editing rule.
Item {
    id: root
    // The screen's page state (PickupPageState, DeliveryOrderPageState, QuickOrderPageState); its
    // store is the order store.
    property QtObject page: null
    readonly property QtObject store: page ? page.store : null
    // The lines are shown in the editable list.
    property bool editing: store !== null && store.isEditingProducts
    // The cook button's press; the pickup page's cook action unless the screen gives its own.
    property var cookAction: () => root.page.cook()
    // The rows above the client name; the order's total with its discount unless given.
    property Component totals: totalRow
    // Above the lines, and the last row of the bottom panel.
    property Component topControl: editButton
    property Component bottomRow: printAndCook

    Loader {
        id: top
        objectName: "receiptTopControl"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        sourceComponent: root.topControl
    }

    Component {
        id: editButton
        Item {
            visible: root.store !== null && root.store.showEditButton
            implicitHeight: visible ? editLink.implicitHeight : 0
            TextLink {
                id: editLink
                objectName: "editLinesButton"
                text: root.editing ? qsTr("keywords.cancel") : qsTr("keywords.edit")
                textStyle: Theme.link(Theme.text.bodyLarge)
                onTapped: root.store.onCancelEditing()
            }
        }
    }

    Item {
        id: linesArea
        anchors.top: top.bottom
        anchors.topMargin: top.height > 0 ? 8 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            objectName: "noDishes"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -panel.height / 2
            visible: root.page !== null && !root.page.hasLines
            spacing: 12
            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 160
                asset: "assets/icons/empty_dish.png"
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("newOrderPage.noDishesAdded")
                textStyle: Theme.text.titleLarge
            }
        }
        Loader {
            objectName: "linesLoader"
            anchors.fill: parent
            anchors.bottomMargin: panel.height
            active: root.page !== null && root.page.hasLines
            sourceComponent: root.editing ? editableLines : shownLines
        }
    }

    Component {
        id: totalRow
        RowLayout {
            StyledText {
                text: qsTr("orderInfo.totalAmount")
                textStyle: Theme.text.titleLarge
                Layout.fillWidth: true
            }
            StyledText {
                objectName: "totalText"
                text: root.page ? root.page.totalText : ""
                textStyle: Theme.text.titleLarge
                font.weight: Font.Bold
            }
        }
    }
    Component {
        id: shownLines
        GroupedProductsList {
            objectName: "groupedLines"
            isEditing: root.editing
            products: root.page.shownLines
            orderStatus: root.store.orderStatus
            mayChange: () => root.store.mayChangeLines()
            onChange: root.page.warnBeforeLineChange()
            onDishCountChange: (delta, line, group) => root.store.onDishCountChange(delta, line, group)
            onUpdateProductPrice: (line, group, price) => root.store.updateProductPrice(line, group, price)
        }
    }
    Component {
        id: editableLines
        ReorderableProductsList {
            objectName: "editableLines"
            isEditing: root.editing
            orderProductsState: root.store.orderProductsState
            orderStatus: root.store.orderStatus
            mayChange: () => root.store.mayChangeLines()
            onChange: root.page.warnBeforeLineChange()
            onDishCountChange: (delta, line, group) => root.store.onDishCountChange(delta, line, group)
            onDeleteGroup: root.store.deleteGroup()
            onAddGroup: line => root.store.addGroup(line)
            onUpdateProductPrice: (line, group, price) => root.store.updateProductPrice(line, group, price)
        }
    }

    Rectangle {
        id: panel
        objectName: "receiptPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: panelColumn.implicitHeight + 16
        color: Theme.withOpacity(Theme.colors.background, 0.92)
        // The panel takes the taps that would reach the lines below.
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: panelColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 10
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.styles.dividerColor
            }
            Loader {
                objectName: "totalsLoader"
                Layout.fillWidth: true
                sourceComponent: root.totals
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AssetImage {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 8
                    width: 32
                    height: 32
                    asset: "assets/icons/client.png"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    CustomerNameField {
                        objectName: "clientNameField"
                        Layout.fillWidth: true
                        name: root.page ? root.page.clientName : ""
                        firstKey: root.store ? root.store.orderId : -1
                        secondKey: root.page ? root.page.customerId : null
                        fieldEnabled: root.store !== null && root.store.canSetClientName && !root.page.isPaid
                        onEdited: text => root.store.setClientName(text)
                    }
                    NoteField {
                        objectName: "kitchenNote"
                        Layout.fillWidth: true
                        maxLines: 5
                        note: root.page ? root.page.note : ""
                        fieldEnabled: root.page !== null && !root.page.isPaid
                        onChanged: text => root.store.setNote(text)
                    }
                }
            }
            Loader {
                objectName: "receiptBottomRow"
                Layout.fillWidth: true
                sourceComponent: root.bottomRow
            }
        }
    }

    Component {
        id: printAndCook
        // Anchored, not a row layout: a layout built while its tab is hidden keeps the button at
        // its implicit width.
        Item {
            implicitHeight: Math.max(kitchenSwitch.implicitHeight, cookButton.implicitHeight)
            PrintReceiptWidget {
                id: kitchenSwitch
                objectName: "kitchenPrintSwitch"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("newOrderPage.printKitchen")
                value: root.page !== null && root.page.kitchenPrint
                onToggled: value => root.store.onChangedKitchenPrint(value)
            }
            CookButton {
                id: cookButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: (parent.width - kitchenSwitch.width) * 2 / 3
                store: root.store
                isEditingProducts: root.editing
                isCookPressed: root.store !== null && root.store.isCookPressed
                busy: root.store !== null && root.store.loadingState.isLoading
                cookAction: root.cookAction
            }
        }
    }
}
