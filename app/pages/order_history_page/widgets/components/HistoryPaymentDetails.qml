import Quorvel

// The amounts of a history entry: the upper block, the amount to pay, the delivery fee and its
// discount, and what was paid (or the payment status and the reason).
TotalsLines {
    objectName: "historyPaymentDetails"
}
