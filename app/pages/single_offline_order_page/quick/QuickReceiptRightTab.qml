import QtQuick
import Quorvel

// The right view of the quick receipt tab: the menu while the order is composed, else the quick
// payment panel (or the paid view of a paid Ready order); cross-faded over 300 ms.
Item {
    id: root
    property QuickOrderPageState page: null
    readonly property QuickOrderState store: page ? page.store : null
    readonly property bool composing: store !== null && store.isComposing

    Loader {
        objectName: "menuLoader"
        anchors.fill: parent
        active: root.composing || opacity > 0
        opacity: root.composing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        sourceComponent: MenuWidget {
            dishSelect: product => root.page.pickProduct(product)
        }
    }
    Loader {
        objectName: "payLoader"
        anchors.fill: parent
        // Clear of the actions menu button in the corner.
        anchors.margins: 16
        anchors.topMargin: 64
        active: !root.composing || opacity > 0
        opacity: root.composing ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 300 } }
        sourceComponent: PayPanelHost {
            objectName: "payPanelHost"
            store: root.store
            host: "quick"
        }
    }
}
