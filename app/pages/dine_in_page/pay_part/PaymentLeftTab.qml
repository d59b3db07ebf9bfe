import QtQuick
import Quorvel

// The dine-in and pickup stores' totals for the bill's trailing slot.
TotalsLines {
    id: root
    property alias store: totals.store
    lines: totals.lines

    PaymentTotalsModel { id: totals; variant: "leftTab" }
}
