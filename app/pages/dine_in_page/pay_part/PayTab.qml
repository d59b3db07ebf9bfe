import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The pay tab: the blocks and the discount and the receipt switch, scrolling when many
// fiscal blocks need it, over the pay buttons, which stay in view.
Item {
    id: root
    property alias store: tab.store
    property alias closesRoute: tab.closesRoute
    property alias model: tab
    signal closeRequested()

    implicitHeight: column.implicitHeight + 12 + buttons.implicitHeight + 8

    PayTabModel {
        id: tab
        onCloseRequested: root.closeRequested()
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; bottomMargin: 12 }
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 16

            PayTypesWidget {
                id: payTypes
                Layout.fillWidth: true
                tabModel: tab
            }

            // New order, dine-in, pickup: label and switch at the far end.
            PrintReceiptWidget {
                objectName: "customerReceiptSwitch"
                visible: !tab.isQuick
                Layout.fillWidth: true
                expanded: true
                value: tab.customerReceipt
                onToggled: newValue => tab.setCustomerReceipt(newValue)
            }
            // Quick: the compact switch, then the kitchen-receipt checkbox.
            RowLayout {
                visible: tab.isQuick
                Layout.fillWidth: true
                PrintReceiptWidget {
                    objectName: "compactReceiptSwitch"
                    value: tab.customerReceipt
                    onToggled: newValue => tab.setCustomerReceipt(newValue)
                }
                Item { Layout.fillWidth: true }
                StyledText { text: qsTr("keywords.kitchenReceipt"); textStyle: Theme.text.titleMedium }
                CheckBox {
                    objectName: "kitchenReceiptCheckbox"
                    focusPolicy: Qt.NoFocus
                    checked: tab.kitchenReceipt
                    opacity: tab.kitchenEnabled ? 1 : 0.4
                    onToggled: {
                        const wanted = checked
                        checked = Qt.binding(() => tab.kitchenReceipt)
                        tab.setKitchenReceipt(wanted)
                    }
                }
            }
        }
    }

    // Two equal halves, Pay in the right one whether or not "Pay and picked up" shows beside it:
    // a Ready that arrives while staff reach for Pay moves nothing under their finger.
    RowLayout {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        spacing: 12
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: payAndPickup.implicitHeight
            LoadingButton {
                id: payAndPickup
                objectName: "payAndPickupButton"
                anchors.fill: parent
                visible: tab.isOrderReady
                text: qsTr(tab.payAndPickupKey)
                buttonColor: "YELLOW"
                isLoading: tab.payAndPickupLoading
                isDisabled: tab.payAndPickupDisabled
                pressAction: () => tab.pay(true)
            }
        }
        LoadingButton {
            objectName: "payButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: qsTr("orderStatus.pay")
            isLoading: tab.payLoading
            isDisabled: tab.payDisabled
            pressAction: () => tab.pay(false)
        }
    }
}
