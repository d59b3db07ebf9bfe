import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

// The receipt tab of the new-order page: the order's lines (each quantity or price change first
// tells what it clears), and over the list's lower part, blurring the lines under it, the total,
// the kitchen note, the kitchen-print switch and the cook button.
Item {
    id: root
    // The page's NewOrderState.
    property var store: null
    // The page's toast action (message, type) and tab-select action (index).
    property var toastAction: null
    property var tabSelectAction: null

    ReceiptModel {
        id: receipt
        store: root.store
    }

    function warn(message) {
        if (message.length > 0 && root.toastAction)
            root.toastAction(message, "WARNING");
    }

    Column {
        objectName: "noDishes"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -totals.height / 2
        visible: !receipt.hasLines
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

    Flickable {
        id: lines
        objectName: "receiptLines"
        anchors.fill: parent
        visible: receipt.hasLines
        clip: true
        contentWidth: width
        // Room after the last line, so that every line scrolls clear of the totals.
        contentHeight: column.implicitHeight + (root.Window.window ? root.Window.window.height * 0.4 : 300)
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: lines.width - 12
            spacing: 8
            Repeater {
                model: receipt.rows
                delegate: DisheWidget {
                    required property var modelData
                    objectName: "receiptLine_" + modelData.lineIndex
                    width: column.width
                    // A hidden line takes no room: the column skips it.
                    visible: modelData.isShown
                    isEditing: root.store ? root.store.isEditingProducts : false
                    line: modelData
                    orderStatus: root.store ? root.store.orderStatus : "None"
                    mayChange: () => !root.store || root.store.mayChangeLines()
                    quantityAction: quantity => root.warn(receipt.changeQuantity(modelData.lineIndex, quantity))
                    priceAction: price => root.warn(receipt.changePrice(modelData.lineIndex, price))
                }
            }
        }
    }

    Item {
        id: totals
        objectName: "receiptTotals"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: totalsColumn.implicitHeight + 16

        // The lines passing under the totals, blurred (sigma 2).
        GaussianBlur {
            anchors.fill: parent
            visible: receipt.hasLines
            source: ShaderEffectSource {
                sourceItem: lines
                sourceRect: Qt.rect(0, lines.height - totals.height, totals.width, totals.height)
                live: true
            }
            deviation: 2
            radius: 6
            samples: 13
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.withOpacity(Theme.colors.background, 0.85)
        }
        // The totals take the taps that would reach the lines below.
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: totalsColumn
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
            RowLayout {
                Layout.fillWidth: true
                StyledText {
                    text: qsTr("orderInfo.totalAmount")
                    textStyle: Theme.text.titleLarge
                    Layout.fillWidth: true
                }
                StyledText {
                    objectName: "totalText"
                    text: receipt.totalText
                    textStyle: Theme.text.titleLarge
                    font.weight: Font.Bold
                }
            }
            NoteField {
                objectName: "kitchenNote"
                Layout.fillWidth: true
                maxLines: 3
                note: receipt.note
                onChanged: text => receipt.setNote(text)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                PrintReceiptWidget {
                    objectName: "kitchenPrintSwitch"
                    visible: receipt.showsKitchenSwitch
                    Layout.fillWidth: true
                    label: qsTr("newOrderPage.printKitchen")
                    value: receipt.kitchenPrint
                    onToggled: value => receipt.setKitchenPrint(value)
                }
                Item {
                    visible: !receipt.showsKitchenSwitch
                    Layout.fillWidth: true
                }
                CookButton {
                    Layout.preferredWidth: 180
                    store: root.store
                    isEditingProducts: root.store ? root.store.isEditingProducts : false
                    isCookPressed: root.store ? root.store.isCookPressed : false
                    busy: root.store ? root.store.loadingState.isLoading : false
                    cookAction: () => { root.store.isCookPressed = true; }
                }
            }
        }
    }
}
