import QtQuick
import Quorvel

// Shows an online order opened from the board in the side sheet: a New one is placed as in the
// accept dialog; later the cooking time (while Accepted), the courier and the payment, and the
// header menu to print, reassign or cancel. Opened through showCustomGeneralDialog with
// { order }; closes itself.
CustomDrawerWidget {
    id: root
    objectName: "editOnlineOrderPage"
    property var dialog: null
    property var order

    function finish() {
        if (root.dialog)
            root.dialog.finish(undefined);
    }
    closeAction: () => root.finish()

    function choose(value) {
        if (value === 0) {
            page.printReceipt();
        } else if (value === 1) {
            UiUtils.open(reassignDialog, root, { orderId: page.orderId }, true, false).then(done => {
                if (done === true)
                    root.finish();
            });
        } else if (value === 2) {
            UiUtils.showCustomCenteredDialog(root, "cancel").then(yes => {
                if (yes === true)
                    page.cancelOrder();
            });
        }
    }

    actions: [
        OnlineOrderMenu {
            objectName: "onlineOrderMenu"
            visible: page.menuEntries.length > 0
            page: page
            onSelected: value => root.choose(value)
        }
    ]

    OnlineOrderPageState {
        id: page
        order: root.order
        onCloseRequested: root.finish()
    }
    Component {
        id: reassignDialog
        ReassignOrderDialog {}
    }
    OnlineOrderPanes {
        anchors.fill: parent
        page: page
    }
}
