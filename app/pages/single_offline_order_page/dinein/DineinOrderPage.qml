import QtQuick
import QtQuick.Layouts
import Quorvel

// The page of one dine-in order, new (no order) or opened from the board, possibly on its pay tab:
// the order-screen frame with the RECEIPT, CUSTOMERS and PAY tabs, the cook lock over the left
// side, and the actions menu in the top right corner. Its rules live in DineinPageState; the page
// opens the dialogs that state asks for. While the store is busy the page takes no pointer input.
Rectangle {
    id: root
    objectName: "dineinOrderPage"
    // The route's arguments.
    property var order: null
    property bool isPay: false
    // Leaves the page (the router's pop of this route).
    property var popAction: () => AppRouter.pop()
    readonly property DineinPageState pageState: page
    readonly property DineinOrderState store: page.store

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

    DineinPageState {
        id: page
        order: root.order
        isPay: root.isPay
        onLeaveRequested: root.popAction()
        onToastRequested: (text, type) => root.showMessage(text, type)
        // An unsent order is dropped ("close"); a saved one loses only this screen's change ("discard").
        onCloseConfirmRequested: UiUtils.showCustomCenteredDialog(root, page.store ? page.store.closeQuestion
                                                                                   : "close").then(yes => {
            if (yes === true && !page.isBusy)
                root.popAction();
        })
        onCancelConfirmRequested: UiUtils.showCustomCenteredDialog(root, "cancel").then(yes => {
            if (yes === true)
                page.cancelConfirmed();
        })
        onSplitRequested: UiUtils.showCustomGeneralDialog(
                              splitDialog, root, true,
                              SplitOrderOpener.arguments(page.store, page.store.isEditingProducts))
        onReassignRequested: orderId => UiUtils.open(reassignDialog, root, { orderId: orderId }, true, false)
                                                .then(done => {
            if (done === true)
                root.popAction();
        })
    }
    ToastController { id: toasts }

    // A new order the session cannot start: the store showed the error; the page does not stay.
    Component.onCompleted: if (page.refusal.length > 0) Qt.callLater(root.popAction)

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
        id: content
        anchors.fill: parent
        // Busy: the whole page ignores pointer input.
        enabled: !page.isBusy

        // A tap outside an input drops the keyboard focus.
        MouseArea {
            anchors.fill: parent
            onClicked: UiUtils.hideKeyboard()
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: root.store !== null

            Item {
                Layout.preferredWidth: root.width * 3 / 8 - 32
                Layout.maximumWidth: root.width * 3 / 8 - 32
                Layout.fillHeight: true
                Layout.margins: 16
                LeftSideWidget {
                    id: left
                    objectName: "dineinLeftSide"
                    anchors.fill: parent
                    store: root.store
                    closeAction: () => page.closeRequested()
                    tabBarEnabled: page.isTabBarEnabled
                    views: ({ RECEIPT: receiptLeft, CUSTOMERS: customersLeft, PAY: payLeft })
                }
                // Cooking time asked for: the left panes are locked under the tab bar. The order
                // can still be changed after the picker's cancel, so no "cannot be edited" here.
                LockedWidget {
                    objectName: "cookLock"
                    anchors.fill: parent
                    anchors.topMargin: 64
                    source: left
                    opacity: root.store && root.store.isCookPressed ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: Theme.styles.dividerColor
            }
            RightSideWidget {
                objectName: "dineinRightSide"
                Layout.fillWidth: true
                Layout.fillHeight: true
                store: root.store
                views: ({ RECEIPT: receiptRight, CUSTOMERS: customersRight, PAY: payRight })
            }
        }

        EditWidget {
            objectName: "dineinActions"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            orderStore: root.store
            entriesAction: () => page.menuEntries()
            onSelected: value => page.chooseMenuEntry(value)
        }
    }

    Component {
        id: receiptLeft
        DineinReceiptLeftTab {
            store: root.store
            toastAction: (text, type) => root.showMessage(text, type)
        }
    }
    Component {
        id: customersLeft
        CustomersList {
            objectName: "customersList"
            customerState: page.customerState
            customerId: page.customerId
            isEnabled: !page.isPaid
            selectAction: customer => page.selectCustomer(customer)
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
        DineinRecieptRightTab {
            store: root.store
            toastAction: (text, type) => root.showMessage(text, type)
        }
    }
    Component {
        id: customersRight
        CustomersTab {
            store: root.store
            customerState: page.customerState
            isLocked: page.isPaid
            showMessage: (text, type) => root.showMessage(text, type)
            attachWarning: page.attachWarning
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
                host: "dineIn"
            }
        }
    }
}
