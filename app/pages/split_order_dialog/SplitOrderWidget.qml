import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The split itself: the header with the place button and the cards of the parts side by side,
// followed by the card that adds a part. Makes the dialog's split store. While parts are sent a
// layer over all of it takes every tap.
Item {
    id: root
    required property var order
    property var tmpOrder: undefined
    property bool isEditingProducts: false
    property bool isSaveUnresolved: false
    property int readBackWaitMs: 0
    readonly property SplitOrderState store: splitStore
    // Two parts and the add column side by side fill the width; more parts scroll.
    readonly property real cardWidth: Math.min(470, (width - 2 * 16) / 3)

    SplitOrderState {
        id: splitStore
        Component.onCompleted: open(root.order, root.tmpOrder, root.isEditingProducts, root.isSaveUnresolved,
                                       root.readBackWaitMs)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        SplitHeaderWidget {
            Layout.fillWidth: true
            isLoading: splitStore.loadingState.isLoading
            isEnabled: splitStore.isPlaceOrderEnabled
            isReadyMode: splitStore.isReadyMode
            onTap: splitStore.placeOrder()
        }

        ListView {
            id: parts
            objectName: "splitParts"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            spacing: 16
            clip: true
            model: splitStore.splitOrders
            delegate: SplitItem {
                required property var part
                width: root.cardWidth
                height: ListView.view.height - 12
                splitOrderItemState: part
                onMove: partId => splitStore.onMove(partId)
            }
            footer: Item {
                width: root.cardWidth + 16
                height: parts.height - 12
                AddSplitButton {
                    objectName: "addSplitButton"
                    x: 16
                    width: root.cardWidth
                    height: parent.height
                    isReadyMode: splitStore.isReadyMode
                    onTap: splitStore.onAddSplitItem()
                }
            }
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
        }
    }

    MouseArea {
        objectName: "splitBusyLayer"
        anchors.fill: parent
        visible: splitStore.loadingState.isLoading
        preventStealing: true
    }
}
