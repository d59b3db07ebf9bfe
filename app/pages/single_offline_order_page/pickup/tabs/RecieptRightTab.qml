import QtQuick
import Quorvel

// The right view of the pickup receipt tab: the menu, or the cooking-time picker once cook was
// pressed (cross-faded); locked while the order is paid.
Item {
    id: root
    property PickupPageState page: null
    readonly property PickupOrderState store: page ? page.store : null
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
                choice: root.store.cookingTimeChoice
                confirmAction: () => root.page.confirmCookingTime()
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
