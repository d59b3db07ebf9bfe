import QtQuick
import QtQuick.Layouts
import Quorvel

// The counter screen of quick orders: the order-screen frame with the RECEIPT and CUSTOMERS tabs,
// the order drop-down beside the tab bar and the actions menu in the top right corner. The screen
// stays open from order to order; its rules live in QuickOrderPageState and the store, and the
// page opens the dialogs they ask for. While the store is busy the page takes no pointer input.
Rectangle {
    id: root
    objectName: "quickOrderPage"
    // The route's argument: the order to open, or none for a new one.
    property var order: null
    readonly property QuickOrderPageState pageState: screen
    readonly property QuickOrderState store: screen.store

    color: Theme.colors.background
    radius: 24
    // Only the top-left corner is curved.
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        width: parent.width - parent.radius
        height: parent.radius
        color: parent.color
    }
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height - parent.radius
        color: parent.color
    }

    QuickOrderPageState {
        id: screen
        openingOrder: root.order
        // An unsent order is dropped ("close"); a saved one loses only this screen's change ("discard").
        onCloseConfirmRequested: UiUtils.showCustomCenteredDialog(root, screen.store ? screen.store.closeQuestion
                                                                                     : "close").then(yes => {
            if (yes === true)
                screen.leave();
        })
        onCancelConfirmRequested: UiUtils.showCustomCenteredDialog(root, "cancel").then(yes => {
            if (yes === true)
                screen.cancelConfirmed();
        })
        onSplitRequested: UiUtils.showCustomGeneralDialog(splitDialog, root, true,
                                                          SplitOrderOpener.arguments(screen.store, false))
                                  .then(result => {
            if (result)
                screen.splitDone(result);
        })
        onReassignRequested: orderId => UiUtils.open(reassignDialog, root, { orderId: orderId }, true, false)
                                                .then(done => {
            if (done === true)
                screen.leave();
        })
    }
    ToastController { id: toasts }

    // A new order the session cannot start: the error is shown and the screen does not stay.
    Component.onCompleted: if (screen.refusal.length > 0) Qt.callLater(screen.leave)

    function showMessage(text, type) {
        toasts.show(text, type);
    }

    Component {
        id: reassignDialog
        ReassignOrderDialog {}
    }
    Component {
        id: splitDialog
        SplitOrderDialog {}
    }

    Item {
        anchors.fill: parent
        // Busy: the drop-down, the ready button, the menu and the rest take no input.
        enabled: root.store !== null && !root.store.loadingState.isLoading

        // A tap outside an input drops the keyboard focus.
        MouseArea {
            anchors.fill: parent
            onClicked: UiUtils.hideKeyboard()
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: root.store !== null

            LeftSideWidget {
                objectName: "quickLeftSide"
                Layout.preferredWidth: root.width * 3 / 8 - 32
                Layout.maximumWidth: root.width * 3 / 8 - 32
                Layout.fillHeight: true
                Layout.margins: 16
                store: root.store
                closeAction: () => screen.closeRequested()
                headerExtra: ChooseOrderDrop { page: screen }
                views: ({ RECEIPT: receiptLeft, CUSTOMERS: customersLeft })
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: Theme.styles.dividerColor
            }
            RightSideWidget {
                objectName: "quickRightSide"
                Layout.fillWidth: true
                Layout.fillHeight: true
                store: root.store
                views: ({ RECEIPT: receiptRight, CUSTOMERS: customersRight })
            }
        }

        EditWidget {
            objectName: "quickActions"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            orderStore: root.store
            entriesAction: () => screen.menuEntries()
            onSelected: value => screen.chooseMenuEntry(value)
        }
    }

    Component {
        id: receiptLeft
        QuickReceiptLeftTab { page: screen }
    }
    Component {
        id: customersLeft
        Item {
            CustomersList {
                id: quickCustomers
                objectName: "customersList"
                anchors.fill: parent
                customerState: screen.customerState
                customerId: screen.customerId
                isEnabled: !screen.isPaid
                selectAction: customer => screen.selectCustomer(customer)
            }
            // A paid order's customer is fixed: the list looks as locked as it is.
            LockedWidget {
                objectName: "customersListLock"
                anchors.fill: parent
                visible: screen.isPaid
                source: quickCustomers
            }
        }
    }
    Component {
        id: receiptRight
        QuickReceiptRightTab { page: screen }
    }
    Component {
        id: customersRight
        CustomersTab {
            store: root.store
            customerState: screen.customerState
            isLocked: screen.isPaid
            showMessage: (text, type) => root.showMessage(text, type)
            attachWarning: screen.attachWarning
        }
    }
}
