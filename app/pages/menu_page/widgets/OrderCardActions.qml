import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The lower part of a board card: the action area its view-model chooses (cook; reject and
// accept; the primary button; a Bolt delivery's completed button; the delivery completion),
// then the amount row with the payment badge, the edit or view link and the print control.
ColumnLayout {
    id: root
    required property OrderCardModel cardModel
    signal openRequested(bool isEdit)
    signal acceptRequested()
    signal rejectRequested()
    signal notDeliveredRequested()
    spacing: 12

    readonly property string area: cardModel.actionArea

    LoadingButton {
        objectName: "cookButton"
        visible: root.area === "cook"
        Layout.fillWidth: true
        text: qsTr("orderStatus.cook")
        buttonColor: "GREEN"
        isLoading: root.cardModel.isBusy
        pressAction: () => root.cardModel.cook()
    }

    RowLayout {
        visible: root.area === "rejectAndAccept"
        Layout.fillWidth: true
        spacing: 12
        LoadingButton {
            objectName: "rejectButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: qsTr("orderStatus.reject")
            buttonColor: "RED"
            isLoading: root.cardModel.isBusy
            pressAction: () => root.rejectRequested()
        }
        LoadingButton {
            objectName: "acceptButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: qsTr("keywords.accept")
            buttonColor: "YELLOW"
            isLoading: root.cardModel.isBusy
            pressAction: () => root.acceptRequested()
        }
    }

    LoadingButton {
        id: primaryButton
        objectName: "primaryButton"
        visible: root.area === "primary" || root.area === "completed" || root.area === "platformDelivery"
        Layout.fillWidth: true
        text: root.cardModel.primaryLabel
        buttonColor: root.cardModel.primaryColor
        buttonSize: root.cardModel.primaryIsMedium ? "MEDIUM" : "SMALL"
        isLoading: root.cardModel.isBusy
        pressAction: root.area === "completed" ? null : () => root.cardModel.primaryTap()
        longPressAction: !root.cardModel.primaryHasLongPress ? null
                         : root.area === "completed" ? () => root.cardModel.complete()
                                                     : () => root.cardModel.primaryLongPress()
        child: root.cardModel.primaryHasLongPress ? holdLabel : null
        Component {
            id: holdLabel
            Column {
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.cardModel.primaryLabel
                    font: Theme.buttonFont
                    color: primaryButton.labelColor
                }
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("keywords.tapAndHold")
                    textStyle: Theme.text.bodySmall
                    color: primaryButton.labelColor
                }
            }
        }
    }

    // It ends the order at once: asked first, and never pressed by a tap aimed at Delivered.
    Button {
        id: notDeliveredLink
        objectName: "notDeliveredLink"
        focusPolicy: Qt.NoFocus
        visible: root.area === "platformDelivery"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 40
        flat: true
        background: null
        contentItem: StyledText {
            text: qsTr("orderStatus.notDelivered")
            font.underline: true
            color: Theme.colors.blue
        }
        Component.onCompleted: TapGuard.watch(notDeliveredLink)
        onClicked: if (TapGuard.takes(notDeliveredLink)) root.notDeliveredRequested()
    }

    LoadingButton {
        objectName: "deliveredButton"
        visible: root.area === "ownDelivery"
        Layout.fillWidth: true
        text: root.cardModel.primaryLabel
        buttonColor: root.cardModel.primaryColor
        isLoading: root.cardModel.isOrderLoading
        pressAction: () => root.cardModel.delivered()
    }

    RowLayout {
        objectName: "amountRow"
        visible: root.cardModel.showAmountRow
        Layout.fillWidth: true
        spacing: 4
        StyledText {
            objectName: "toPayText"
            text: root.cardModel.toPayText
            textStyle: Theme.text.titleMedium
            font.weight: Font.Bold
        }
        TintedBadge {
            objectName: "paymentBadge"
            tint: root.cardModel.isPaid ? Theme.colors.green : Theme.colors.red
            text: root.cardModel.paymentBadgeText
        }
        Button {
            objectName: "editLink"
            focusPolicy: Qt.NoFocus
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            flat: true
            background: Rectangle {
                color: parent.down ? Theme.withOpacity(Theme.colors.blue, 0.1) : "transparent"
                radius: 6
            }
            contentItem: StyledText {
                horizontalAlignment: Text.AlignHCenter
                text: root.cardModel.editLinkText
                font.underline: true
                color: Theme.colors.blue
            }
            onClicked: root.openRequested(true)
        }
        Button {
            objectName: "printButton"
            focusPolicy: Qt.NoFocus
            Layout.preferredWidth: 56
            Layout.preferredHeight: 40
            flat: true
            background: null
            contentItem: Item {
                AssetImage {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    asset: "assets/icons/Print.png"
                    tinted: true
                    tint: Theme.colors.onBackground
                }
            }
            onClicked: root.cardModel.printReceipt()
        }
    }
}
