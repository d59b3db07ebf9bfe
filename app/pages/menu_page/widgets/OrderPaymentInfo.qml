import QtQuick
import QtQuick.Layouts
import Quorvel

// Fifth block of a list row: the amount to pay as the card shows it (the delivery fee in, a bonus
// out) and the payment status chip.
ColumnLayout {
    id: root
    required property OrderRowModel row
    spacing: 6

    StyledText {
        objectName: "rowToPay"
        Layout.alignment: Qt.AlignHCenter
        text: root.row.toPayText
        textStyle: Theme.text.headlineSmall
    }
    TintedBadge {
        objectName: "rowPaymentChip"
        Layout.alignment: Qt.AlignHCenter
        horizontalPadding: 8
        tint: root.row.isPaid ? Theme.colors.green : Theme.colors.red
        text: root.row.paymentStatusText
    }
}
