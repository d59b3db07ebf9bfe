import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Completion without payment: the reason, the receipt switch and the button.
ColumnLayout {
    id: root
    property alias store: tab.store
    property alias closesRoute: tab.closesRoute
    readonly property alias model: tab
    signal closeRequested()
    spacing: 12

    WithoutPaymentModel {
        id: tab
        onCloseRequested: root.closeRequested()
    }

    StyledText { text: qsTr("orderInfo.reason"); textStyle: Theme.text.titleMedium }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Math.min(reason.contentHeight, reason.font.pixelSize * 1.4 * 5) + 20
        radius: 5
        color: Theme.isDarkMode ? "transparent" : Theme.white
        border.width: 1
        border.color: reason.activeFocus ? Theme.focusBorder : Theme.colors.lightBackground1
        Flickable {
            anchors.fill: parent
            anchors.margins: 10
            contentHeight: reason.contentHeight
            clip: true
            TextEdit {
                id: reason
                objectName: "reasonField"
                width: parent.width
                wrapMode: TextEdit.Wrap
                font: Theme.text.bodyLarge.font
                color: Theme.text.bodyLarge.color
                textFormat: TextEdit.PlainText
                selectByMouse: true
                onTextChanged: {
                    // The new-order screen takes at most 240 characters.
                    if (tab.reasonLimit >= 0 && text.length > tab.reasonLimit) {
                        const cursor = cursorPosition
                        text = tab.payState.reason
                        cursorPosition = Math.min(cursor, text.length)
                        return
                    }
                    tab.payState.reason = text
                }
            }
        }
    }
    PrintReceiptWidget {
        objectName: "withoutPaymentReceiptSwitch"
        Layout.fillWidth: true
        expanded: true
        value: tab.customerReceipt
        onToggled: newValue => tab.setCustomerReceipt(newValue)
    }
    LoadingButton {
        objectName: "completeWithoutPaymentButton"
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("orderInfo.completeWithoutPayment")
        isLoading: tab.isLoading
        isDisabled: !tab.canComplete
        pressAction: () => tab.complete()
    }
    Item { Layout.fillHeight: true }
}
