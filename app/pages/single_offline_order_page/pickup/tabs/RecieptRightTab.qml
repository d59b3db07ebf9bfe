import QtQuick
import Quorvel

// The right view of the pickup and delivery receipt tabs: the menu, or the cooking-time picker
// once cook was pressed (cross-faded); locked while the order is paid.
Item {
    id: root
    // The screen's page state; its store is the order store.
    property QtObject page: null
    readonly property QtObject store: page ? page.store : null
    // The picker's choice and confirm; the pickup store's unless the screen gives its own.
    property var choice: store ? store.cookingTimeChoice : null
    property var confirmAction: () => root.page.confirmCookingTime()
    readonly property bool picking: store !== null && store.isCookPressed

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
                dishSelect: product => root.page.pickProduct(product)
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
                choice: root.choice
                confirmAction: root.confirmAction
            }
        }
    }

    LockedWidget {
        objectName: "receiptLock"
        anchors.fill: parent
        visible: root.page !== null && root.page.isPaid
        showsMessage: true
        source: content
    }
}
