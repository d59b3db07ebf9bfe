import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// One order of the list layout: its five blocks and the arrow; swiping toward the start (or
// tapping the arrow) uncovers the order's actions, a tap on the row opens its details.
// page: the list layout (openOrder, confirmAction, openOnlineDialog, openDetails, actionsShown).
Item {
    id: item
    objectName: "orderRow_" + row.orderId
    property var order
    property var elapsed: 0
    property var page: null
    property bool isHighlighted: false
    readonly property alias row: rowModel
    readonly property alias swipe: delegate.swipe

    implicitHeight: 102

    OrderRowModel {
        id: rowModel
        order: item.order
        timeElapsedInSeconds: item.elapsed
    }

    // Runs an action once the pane has closed.
    function runAction(name) {
        const step = rowModel.act(name);
        if (!item.page || step === "")
            return;
        if (step === "accept")
            item.page.openOnlineDialog(rowModel.order, OnlineOrderDialogs.accept);
        else if (step === "confirmReject")
            item.page.confirmAction("REJECT").then(yes => { if (yes === true) rowModel.rejectConfirmed(); });
        else if (step === "confirmCancel")
            item.page.confirmAction("CANCEL").then(yes => { if (yes === true) rowModel.cancelConfirmed(); });
        else if (step === "confirmNotDelivered")
            item.page.confirmAction("NOT_DELIVERED", rowModel.notDeliveredQuestion).then(yes => { if (yes === true) rowModel.notDeliveredConfirmed(); });
        else if (step === "open") {
            const flags = rowModel.openFlags(name);
            item.page.openOrder(rowModel, flags.isEdit, flags.isPay);
        }
    }
    function tapAction(name) {
        if (swipe.position === 0) {
            runAction(name);
            return;
        }
        const done = () => {
            swipe.closed.disconnect(done);
            runAction(name);
        };
        swipe.closed.connect(done);
        swipe.close();
    }
    function openPane() {
        swipe.open(SwipeDelegate.Right);
    }

    SwipeDelegate {
        id: delegate
        focusPolicy: Qt.NoFocus
        anchors.fill: parent
        padding: 0
        swipe.enabled: rowModel.canInteract
        swipe.transition: Transition { SmoothedAnimation { velocity: -1; duration: 200; easing.type: Easing.InOutQuad } }

        onClicked: {
            if (!item.page)
                return;
            // A tap on the row whose pane is open only closes it; any other row opens its details.
            if (item.swipe.position !== 0) {
                item.swipe.close();
                return;
            }
            item.page.closeOpenRow();
            item.isHighlighted = true;
            item.page.openDetails(rowModel.order).then(() => item.isHighlighted = false);
        }
        swipe.onOpened: if (item.page) item.page.rowOpened(item)

        background: Rectangle {
            radius: 8
            color: Theme.colors.lightBackground2
        }

        // Only the extent of the swipe: the buttons lie over the delegate (below), where its own
        // handling of presses cannot take their taps.
        swipe.right: Item {
            width: item.width * rowModel.paneFraction
            height: parent.height
        }

        contentItem: Rectangle {
            id: surface
            objectName: "rowSurface"
            radius: 8
            color: rowModel.isOnlineMode ? Theme.colors.onPrimary : Theme.colors.surface
            border.width: 2
            border.color: item.isHighlighted ? "#FFD335" : "transparent"

            RowLayout {
                id: blocks
                anchors.fill: parent
                anchors.margins: 16
                spacing: 0
                // Nine shares of the width left beside the three gaps and the arrow, as in the header.
                readonly property real unit: Math.max(0, (width - 4 * 24) / 9)
                OrderTypeAndCustomerInfo {
                    objectName: "rowBlock_0"
                    row: rowModel
                    Layout.preferredWidth: blocks.unit * 2
                    Layout.maximumWidth: blocks.unit * 2
                }
                Item { Layout.preferredWidth: 24 }
                ListOrderIdAndTimeInfo {
                    objectName: "rowBlock_1"
                    row: rowModel
                    Layout.preferredWidth: blocks.unit * 2
                    Layout.maximumWidth: blocks.unit * 2
                }
                Item { Layout.preferredWidth: 24 }
                OrderProductsAndTableInfo {
                    objectName: "rowBlock_2"
                    row: rowModel
                    surfaceColor: surface.color
                    Layout.preferredWidth: blocks.unit * 3
                    Layout.maximumWidth: blocks.unit * 3
                }
                Item { Layout.preferredWidth: 24 }
                OrderStatusInfo {
                    objectName: "rowBlock_3"
                    row: rowModel
                    Layout.preferredWidth: blocks.unit * 1
                    Layout.maximumWidth: blocks.unit * 1
                }
                OrderPaymentInfo {
                    objectName: "rowBlock_4"
                    row: rowModel
                    Layout.preferredWidth: blocks.unit * 1
                    Layout.maximumWidth: blocks.unit * 1
                }
                Item {
                    objectName: "rowArrow"
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 70
                    visible: rowModel.canInteract
                    AssetImage {
                        id: arrow
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        asset: "assets/icons/Arrow-Left-2-two-tone.png"
                        // A gentle nudge toward the start, hinting at the pane behind; a few
                        // times only, so that an idle board draws nothing.
                        SequentialAnimation on anchors.horizontalCenterOffset {
                            loops: 3
                            running: arrow.visible
                            NumberAnimation { from: 0; to: -4; duration: 600; easing.type: Easing.InOutQuad }
                            NumberAnimation { from: -4; to: 0; duration: 600; easing.type: Easing.InOutQuad }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: item.openPane()
                    }
                }
                Item {
                    visible: !rowModel.canInteract
                    Layout.preferredWidth: 24
                }
            }
        }
    }

    Row {
        objectName: "actionPane"
        visible: delegate.swipe.position < 0
        x: item.width + delegate.swipe.position * width
        height: item.height
        width: item.width * rowModel.paneFraction
        Repeater {
            model: item.swipe.position < 0 ? rowModel.actions : []
            OrderActionButton {
                required property var modelData
                width: parent.width / Math.max(1, rowModel.actions.length)
                height: parent.height
                action: modelData
                row: item
            }
        }
    }
}
