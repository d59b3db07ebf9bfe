import QtQuick
import QtQuick.Layouts
import Quorvel

// The page of one pickup order, new (no order) or opened from the board: the order-screen frame
// with the RECEIPT, CUSTOMERS and PAY tabs, and the actions menu in the top right corner. Its
// rules live in PickupPageState; the page opens the dialogs that state asks for.
Rectangle {
    id: root
    objectName: "pickupPage"
    // The route's argument: the order to open, or none for a new one.
    property var order: null
    readonly property PickupPageState pageState: screen
    readonly property PickupOrderState store: screen.store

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

    PickupPageState {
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
        onSplitRequested: (order, saved, isEditing) => UiUtils.showCustomGeneralDialog(
                              splitDialog, root, true, SplitOrderOpener.arguments(screen.store, isEditing))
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
            id: left
            objectName: "pickupLeftSide"
            Layout.preferredWidth: root.width * 3 / 8 - 32
            Layout.maximumWidth: root.width * 3 / 8 - 32
            Layout.fillHeight: true
            Layout.margins: 16
            store: root.store
            closeAction: () => screen.closeRequested()
            tabBarEnabled: screen.isTabBarEnabled
            views: ({ RECEIPT: receiptLeft, CUSTOMERS: customersLeft, PAY: payLeft })
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.styles.dividerColor
        }
        RightSideWidget {
            objectName: "pickupRightSide"
            Layout.fillWidth: true
            Layout.fillHeight: true
            store: root.store
            views: ({ RECEIPT: receiptRight, CUSTOMERS: customersRight, PAY: payRight })
        }
    }

    EditWidget {
        objectName: "pickupActions"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        orderStore: root.store
        entriesAction: () => screen.menuEntries()
        onSelected: value => screen.chooseMenuEntry(value)
    }

    Component {
        id: receiptLeft
        ReceiptLeftTab { page: screen }
    }
    Component {
        id: customersLeft
        CustomersList {
            objectName: "customersList"
            customerState: screen.customerState
            customerId: screen.customerId
            isEnabled: !screen.isPaid
            selectAction: customer => screen.selectCustomer(customer)
        }
    }
    Component {
        id: payLeft
        PaymentLeftTab {
            objectName: "paymentLeftTab"
            store: root.store
        }
    }
    Component {
        id: receiptRight
        RecieptRightTab { page: screen }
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
    Component {
        id: payRight
        Item {
            PayPanelHost {
                objectName: "payPanelHost"
                anchors.fill: parent
                // Clear of the window's edge and of the actions menu button in the corner.
                anchors.margins: 16
                anchors.topMargin: 64
                store: root.store
                host: "pickup"
            }
        }
    }
}
