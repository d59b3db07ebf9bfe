import QtQuick
import Quorvel

// The dine-in receipt tab's right pane: the menu, or, once the cook button asked for a cooking
// time, the cooking-time picker over the store's own choice (cross-faded). A paid order locks it.
Item {
    id: root
    property DineinOrderState store: null
    // The page's toast action (message, type).
    property var toastAction: null

    readonly property bool picking: store !== null && store.isCookPressed

    DineinReceiptModel {
        id: receipt
        store: root.store
    }

    Item {
        id: content
        anchors.fill: parent
        Loader {
            objectName: "menuLoader"
            anchors.fill: parent
            active: !root.picking || opacity > 0
            opacity: root.picking ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 300 } }
            sourceComponent: MenuWidget {
                dishSelect: product => {
                    const warning = receipt.pickProduct(product);
                    if (warning.length > 0 && root.toastAction)
                        root.toastAction(warning, "WARNING");
                }
            }
        }
        Loader {
            objectName: "pickerLoader"
            anchors.fill: parent
            active: root.picking || opacity > 0
            opacity: root.picking ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            sourceComponent: TimePicker {
                objectName: "timePicker"
                store: root.store
                choice: root.store ? root.store.cookingTimeChoice : null
                failureText: CookingTimeChoice.RequestMessage
                confirmAction: failureText => root.store.runConfirm(failureText)
            }
        }
    }

    LockedWidget {
        objectName: "menuLock"
        anchors.fill: parent
        source: content
        showsMessage: true
        visible: receipt.isPaid
    }
}
