import QtQuick
import QtQuick.Layouts
import Quorvel

// The page of one delivery order of the terminal's own intake, new (no order) or opened from the
// board: the order-screen frame with the CUSTOMERS, DELIVERY and RECEIPT tabs (no payment tab: the
// board takes the money), and the actions menu in the top right corner. It opens on DELIVERY for
// an own Ready order still without its delivery, unless opened for editing. Its rules live in
// DeliveryOrderPageState and the store; the page opens the dialogs they ask for.
Rectangle {
    id: root
    objectName: "deliveryOrderPage"
    // The route's arguments: the order to open (none for a new one), and whether the board
    // opened it for editing.
    property var order: null
    property bool isEdit: false
    readonly property DeliveryOrderPageState pageState: screen
    readonly property DeliveryOrderState store: screen.store

    color: Theme.colors.background
    radius: 24
    // Only the top-left corner is curved.
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        width: parent.width - parent.radius
        height: parent.radius
        color: parent.color
    }
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height - parent.radius
        color: parent.color
    }

    DeliveryOrderPageState {
        id: screen
        openingOrder: root.order
        isEdit: root.isEdit
        // An unsent order is dropped ("close"); a saved one loses only this screen's change ("discard").
        onCloseConfirmRequested: UiUtils.showCustomCenteredDialog(root, screen.store ? screen.store.closeQuestion
                                                                                     : "close").then(yes => {
            if (yes === true)
                screen.leave();
        })
        onCancelConfirmRequested: UiUtils.showCustomCenteredDialog(root, "cancel").then(yes => {
            if (yes === true)
                screen.cancelConfirmed();
        })
        onSplitRequested: (order, saved, isEditing) => UiUtils.showCustomGeneralDialog(
                              splitDialog, root, true, SplitOrderOpener.arguments(screen.store, isEditing))
        onReassignRequested: orderId => UiUtils.open(reassignDialog, root, { orderId: orderId }, true, false)
                                                .then(done => {
            if (done === true)
                screen.leave();
        })
    }
    ToastController { id: toasts }

    // A new order the session cannot start: the error is shown and the screen does not stay.
    Component.onCompleted: if (screen.refusal.length > 0) Qt.callLater(screen.leave)

    function showMessage(text, type) {
        toasts.show(text, type);
    }

    Component {
        id: reassignDialog
        ReassignOrderDialog {}
    }
    Component {
        id: splitDialog
        SplitOrderDialog {}
    }

    // A tap outside an input drops the keyboard focus.
    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.store !== null

        LeftSideWidget {
            objectName: "deliveryLeftSide"
            Layout.preferredWidth: root.width * 3 / 8 - 32
            Layout.maximumWidth: root.width * 3 / 8 - 32
            Layout.fillHeight: true
            Layout.margins: 16
            store: root.store
            closeAction: () => screen.closeRequested()
            views: ({ CUSTOMERS: customersLeft, DELIVERY: deliveryLeft, RECEIPT: receiptLeft })
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.styles.dividerColor
        }
        RightSideWidget {
            objectName: "deliveryRightSide"
            Layout.fillWidth: true
            Layout.fillHeight: true
            store: root.store
            views: ({ CUSTOMERS: customersRight, DELIVERY: deliveryRight, RECEIPT: receiptRight })
        }
    }

    EditWidget {
        objectName: "deliveryActions"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        orderStore: root.store
        entriesAction: () => screen.menuEntries()
        onSelected: value => screen.chooseMenuEntry(value)
    }

    Component {
        id: customersLeft
        CustomersList {
            objectName: "customersList"
            customerState: screen.customerState
            customerId: screen.customerId
            isEnabled: !screen.isPaid
            selectAction: customer => screen.selectCustomer(customer)
        }
    }
    Component {
        id: deliveryLeft
        DeliveryTab {
            objectName: "deliveryTab"
            page: screen
        }
    }
    Component {
        id: receiptLeft
        ReceiptLeftTab {
            page: screen
            cookAction: () => root.store.pressStatus()
            totals: deliveryTotals
        }
    }
    Component {
        id: deliveryTotals
        ColumnLayout {
            spacing: 10
            RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("orderInfo.subtotal")
                    textStyle: Theme.text.titleMedium
                }
                StyledText {
                    objectName: "subtotalText"
                    text: screen.subtotalText
                    textStyle: Theme.text.titleMedium
                }
            }
            RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("deliveryTab.deliveryFee")
                    textStyle: Theme.text.titleMedium
                }
                StyledText {
                    objectName: "feeText"
                    text: screen.feeText
                    textStyle: Theme.text.titleMedium
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.styles.dividerColor
            }
            RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("orderInfo.totalAmount")
                    textStyle: Theme.text.titleLarge
                }
                StyledText {
                    objectName: "totalText"
                    text: screen.totalWithFeeText
                    textStyle: Theme.text.titleLarge
                    font.weight: Font.Bold
                }
            }
        }
    }
    Component {
        id: customersRight
        CustomersTab {
            store: root.store
            customerState: screen.customerState
            isLocked: screen.isPaid
            showMessage: (text, type) => root.showMessage(text, type)
            attachWarning: screen.attachWarning
            addressAction: index => screen.chooseAddressAt(index)
        }
    }
    Component {
        id: deliveryRight
        Item {
            objectName: "deliveryPlaceholder"
            Column {
                anchors.centerIn: parent
                spacing: 16
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 320
                    height: 240
                    fillMode: Image.PreserveAspectFit
                    asset: Theme.isDarkMode ? "assets/icons/delivery_details_shimmer_dark.png"
                                            : "assets/icons/delivery_details_shimmer.png"
                }
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("keywords.comingSoon")
                    textStyle: Theme.text.titleLarge
                }
            }
        }
    }
    Component {
        id: receiptRight
        RecieptRightTab {
            page: screen
            choice: root.store.choice
            confirmAction: () => root.store.confirm()
        }
    }
}
