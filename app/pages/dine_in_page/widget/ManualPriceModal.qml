import QtQuick
import Quorvel

// The manual price keypad of an order line; closes with the new unit price, above 0.
ManualInputModal {
    id: root
    property string productName

    readonly property ManualPriceInput input: ManualPriceInput {}

    title: productName
    displayText: input.moneyText
    canConfirm: input.canConfirm
    keyAction: key => input.handlePinInput(key)
    confirmAction: () => input.canConfirm && root.dialog && root.dialog.finish(input.price)
}
