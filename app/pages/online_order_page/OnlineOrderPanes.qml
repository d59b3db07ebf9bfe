import QtQuick
import Quorvel

// The body of both online-order dialogs: the information panel at the left, a divider, the edit
// panel at the right, both over the dialog's store.
Item {
    id: root
    required property OnlineOrderPageState page

    OnlineOrderInfoWidget {
        id: info
        objectName: "onlineOrderInfo"
        width: (parent.width - 1) / 2
        height: parent.height
        page: root.page
    }
    Rectangle {
        x: info.width
        y: 16
        width: 1
        height: parent.height - 32
        color: Theme.styles.dividerColor
    }
    OnlineOrderEdit {
        objectName: "onlineOrderEdit"
        x: info.width + 1
        width: parent.width - x
        height: parent.height
        page: root.page
    }
}
