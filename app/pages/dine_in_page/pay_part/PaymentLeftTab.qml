import QtQuick
import QtQuick.Layouts
import Quorvel

// The dine-in and pickup stores' bill: the order's lines, then its totals below them.
OrderCheckWidget {
    id: root
    property alias store: totals.store
    model: totals.check

    PaymentTotalsModel { id: totals; variant: "leftTab" }
    TotalsLines {
        objectName: "paymentTotals"
        Layout.fillWidth: true
        Layout.topMargin: 8
        lines: totals.lines
    }
}
