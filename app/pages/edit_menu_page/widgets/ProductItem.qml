import QtQuick
import Quorvel

// A product tile: its head, its status rows and, while a change of it is under way, the busy veil.
Rectangle {
    id: root
    property var product
    property bool busy: false
    property bool subscribedToBolt: false
    property bool subscribedToWolt: false
    property var statusAction: null
    property var optionStatusAction: null

    objectName: "productItem_" + product.productId
    radius: 10
    color: Theme.colors.cardBackground
    border.width: 1
    border.color: Theme.colors.lightBackground1

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6
        ProductInfo {
            width: parent.width
            height: parent.height - rows.height - parent.spacing
            name: root.product.name
            description: root.product.description
            smallPhotoUrl: root.product.smallPhotoUrl
            posStatus: root.product.posStatus
        }
        ProductStatusDropDown {
            id: rows
            width: parent.width
            product: root.product
            subscribedToBolt: root.subscribedToBolt
            subscribedToWolt: root.subscribedToWolt
            channelStatusAction: (channel, status) => root.statusAction(root.product.productId, channel, status)
            optionStatusAction: root.optionStatusAction
        }
    }
    BusyVeil {
        anchors.fill: parent
        visible: root.busy
    }
}
