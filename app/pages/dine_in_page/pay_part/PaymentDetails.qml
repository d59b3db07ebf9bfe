import QtQuick
import QtQuick.Layouts
import Quorvel

// The new-order store's bill: the order's lines, then its totals below them. paid: undefined on
// the new-order screen; the online information panel gives it for an order paid online.
OrderCheckWidget {
    id: root
    property alias store: totals.store
    property alias paid: totals.paid
    model: totals.check

    PaymentTotalsModel { id: totals; variant: "details" }
    TotalsLines {
        objectName: "paymentTotals"
        Layout.fillWidth: true
        Layout.topMargin: 8
        lines: totals.lines
    }
}
