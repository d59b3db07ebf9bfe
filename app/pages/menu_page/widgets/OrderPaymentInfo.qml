import QtQuick
import QtQuick.Layouts
import Quorvel

// Fifth block of a list row: the amount to pay (without delivery fee or bonus) and the payment
// status chip.
ColumnLayout {
    id: root
    required property OrderRowModel row
    readonly property color chipColor: row.isPaid ? "#6DCD77" : "#FF5C5C"
    spacing: 6

    StyledText {
        objectName: "rowToPay"
        Layout.alignment: Qt.AlignHCenter
        text: root.row.toPayText
        textStyle: Theme.text.headlineSmall
    }
    Rectangle {
        objectName: "rowPaymentChip"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: payText.implicitWidth + 16
        implicitHeight: payText.implicitHeight + 6
        radius: 5
        color: Theme.withOpacity(root.chipColor, 0.1)
        StyledText {
            id: payText
            anchors.centerIn: parent
            text: root.row.paymentStatusText
            textStyle: Theme.text.bodySmall
            color: root.chipColor
        }
    }
}
