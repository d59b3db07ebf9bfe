import QtQuick
import Quorvel

// Accepts a New online order in the side sheet: cooking time, the courier of an own delivery,
// place. Opened through showCustomGeneralDialog with { order }; closes itself.
CustomDrawerWidget {
    id: root
    objectName: "acceptOnlineOrderPage"
    property var dialog: null
    property var order

    function finish() {
        if (root.dialog)
            root.dialog.finish(undefined);
    }
    closeAction: () => root.finish()

    OnlineOrderPageState {
        id: page
        order: root.order
        onCloseRequested: root.finish()
    }
    OnlineOrderPanes {
        anchors.fill: parent
        page: page
    }
}
