import QtQuick
import Quorvel

// The new-order store's totals for the bill's trailing slot. paid: undefined on the new-order
// screen; the online information panel gives it for an order paid online.
TotalsLines {
    id: root
    property alias store: totals.store
    property alias paid: totals.paid
    lines: totals.lines

    PaymentTotalsModel { id: totals; variant: "details" }
}
