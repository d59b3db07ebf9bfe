import QtQuick
import Quorvel

// The quantity keypad of an order line; closes with the new quantity (0 allowed).
ManualInputModal {
    id: root
    property string productName
    property int quantity: 0

    readonly property ManualQuantityInput input: ManualQuantityInput {}
    Component.onCompleted: input.start(quantity)

    title: productName
    displayText: input.displayText
    keyAction: key => input.handlePinInput(key)
    confirmAction: () => root.dialog && root.dialog.finish(input.quantity)
}
