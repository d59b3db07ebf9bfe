import QtQuick
import QtQuick.Layouts
import Quorvel

// The card of one order on the board: type badge in its cooking ring, time, customer, number or
// phone, table, edited marker, courier, the details when expanded, the actions and the employee
// who last handled it. Every value comes from the card's view-model; a tap outside the buttons
// folds or unfolds the card.
Rectangle {
    id: card
    objectName: "orderCard_" + model.orderId
    property var order
    property var elapsed: 0
    property bool expanded: false
    property bool orderLoading: false
    // The board: openOrder(order, isEdit), openOnlineDialog(order, dialog), confirmReject(order),
    // confirmNotDelivered().
    property var board: null
    readonly property alias model: cardModel
    readonly property color boxColor: cardModel.isOnlineMode ? Theme.colors.lightBackground : Theme.colors.fieldBackground

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: cardModel.isOnlineMode ? Theme.colors.onPrimary : Theme.colors.cardBackground
    border.width: 1
    border.color: Theme.withOpacity(Theme.colors.shadow, 0.12)
    Behavior on color { ColorAnimation { duration: 300 } }

    OrderCardModel {
        id: cardModel
        order: card.order
        timeElapsedInSeconds: card.elapsed
        isOrderLoading: card.orderLoading
        onOpenOrderRequested: isEdit => card.open(isEdit)
    }

    function open(isEdit) {
        if (card.board)
            card.board.openOrder(cardModel.order, isEdit);
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (Stores.orders) Stores.orders.toggleExpandedOrder(cardModel.orderId)
    }
    // A tap on the actions never folds the card, one on a button busy with its press included:
    // the card keeps its layout, so the next tap lands where staff aimed and never on the link
    // that moved up beneath it.
    MouseArea {
        objectName: "actionsTapGuard"
        x: column.x + actions.x
        y: column.y + actions.y
        width: actions.width
        height: actions.height
    }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2
                CircularPercentProgress {
                    objectName: "cookingRing"
                    Layout.preferredWidth: 54
                    Layout.preferredHeight: 54
                    percent: cardModel.progress
                    isVisible: cardModel.showRing
                    progressColor: Theme.colors.red
                    backgroundColor: cardModel.isOnlineMode ? Theme.colors.lightBackground : Theme.colors.fieldBackground
                    Rectangle {
                        width: 46
                        height: 46
                        radius: 23
                        // Read again when the stored theme changes: the disc and its icon turn together.
                        color: {
                            Theme.isDarkMode;
                            return DisplayRules.orderTypeColor(cardModel.orderType);
                        }
                        Behavior on color { ColorAnimation { duration: 200 } }
                        AssetImage {
                            anchors.centerIn: parent
                            width: 26
                            height: 26
                            asset: cardModel.typeIcon
                        }
                    }
                }
                StyledText {
                    objectName: "cardTimeText"
                    Layout.alignment: Qt.AlignHCenter
                    visible: text.length > 0
                    text: cardModel.timeText
                    textStyle: Theme.text.labelLarge
                    font.weight: Font.Bold
                    color: cardModel.timeIsLate ? Theme.colors.red : Theme.colors.onBackground
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 6
                StyledText {
                    visible: card.expanded && !cardModel.isOnlineMode
                    text: qsTr("orderType.offlineMode")
                    textStyle: Theme.text.bodySmall
                    color: Theme.colors.lightText
                }
                RowLayout {
                    Layout.fillWidth: true
                    StyledText {
                        objectName: "cardCustomerName"
                        Layout.fillWidth: true
                        text: cardModel.customerName
                        elide: Text.ElideRight
                        textStyle: Theme.text.titleMedium
                    }
                    OrderPlatformLogo {
                        platform: cardModel.platformType
                        logoHeight: 24
                    }
                }
                StyledText {
                    objectName: "cardPhone"
                    visible: card.expanded && text.length > 0
                    text: cardModel.phoneNumber
                    textStyle: Theme.text.bodySmall
                    color: Theme.colors.lightText
                }
                RowLayout {
                    visible: !card.expanded
                    Layout.fillWidth: true
                    spacing: 10
                    InfoBox {
                        objectName: "cardNumberBox"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: cardModel.numberText
                    }
                    TableBox {
                        visible: cardModel.isDineIn
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                    }
                }
            }

            TableBox {
                objectName: "cardTableBoxExpanded"
                visible: cardModel.isDineIn && card.expanded
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
            }

            IsEditedIcon {
                visible: cardModel.isEdited
                Layout.alignment: Qt.AlignTop
            }
        }

        RowLayout {
            objectName: "courierBlock"
            visible: cardModel.showCourier
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 0
                visible: cardModel.courierName.length > 0
                StyledText { text: qsTr("orderInfo.courierName"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
                StyledText { text: cardModel.courierName; textStyle: Theme.text.bodyMedium }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 0
                visible: cardModel.courierPhone.length > 0
                StyledText { Layout.alignment: Qt.AlignRight; text: qsTr("keywords.phone"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
                StyledText { Layout.alignment: Qt.AlignRight; text: cardModel.courierPhone; textStyle: Theme.text.bodyMedium }
            }
        }

        Item {
            objectName: "expansion"
            Layout.fillWidth: true
            Layout.preferredHeight: card.expanded ? details.implicitHeight : 0
            clip: true
            Behavior on Layout.preferredHeight { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            Loader {
                id: details
                width: parent.width
                active: card.expanded
                sourceComponent: ExpandedOrderDetails {
                    order: cardModel.order
                    noCourier: cardModel.noCourier
                    onKitchenPrintChanged: value => {
                        if (Stores.orders)
                            Stores.orders.updateOrderKitchenPrintStatus(cardModel.orderId, value);
                    }
                }
            }
        }

        OrderCardActions {
            id: actions
            Layout.fillWidth: true
            cardModel: cardModel
            onOpenRequested: isEdit => card.open(isEdit)
            onAcceptRequested: if (card.board) card.board.openOnlineDialog(cardModel.order, OnlineOrderDialogs.accept)
            onRejectRequested: if (card.board) card.board.confirmReject(cardModel.order)
            onNotDeliveredRequested: if (card.board) card.board.confirmNotDelivered(cardModel.notDeliveredQuestion).then(yes => {
                if (yes === true && cardModel)
                    cardModel.notDelivered();
            })
        }

        StyledText {
            objectName: "employeeLine"
            visible: cardModel.showEmployee
            Layout.alignment: Qt.AlignRight
            text: qsTr("orderCustomFilter.employee") + " " + cardModel.employeeName
            textStyle: Theme.text.bodySmall
            color: Theme.colors.lightText
        }
    }

    component InfoBox: Rectangle {
        property alias text: label.text
        implicitHeight: 32
        radius: 5
        color: card.boxColor
        StyledText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 8)
            elide: Text.ElideRight
            textStyle: Theme.text.bodyMedium
            color: Theme.colors.lightText
        }
    }
    component TableBox: Rectangle {
        implicitHeight: 32
        implicitWidth: tableText.implicitWidth + 16
        radius: 5
        color: card.boxColor
        Row {
            id: tableText
            anchors.centerIn: parent
            StyledText { text: qsTr("keywords.table") + ": "; textStyle: Theme.text.bodyMedium; color: Theme.colors.lightText }
            StyledText { text: cardModel.tableName; textStyle: Theme.text.titleSmall }
        }
    }
}
