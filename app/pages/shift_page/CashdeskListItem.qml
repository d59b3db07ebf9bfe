import QtQuick
import Quorvel

// One block of transactions: the title with the block's total, then a row per payment method.
Column {
    id: root
    property string title
    // { total, rows: [{ labelKey, amount }] } from the shift page's state.
    property var block: ({})

    spacing: 6

    AmountRow {
        width: root.width
        label: root.title
        amount: root.block.total || ""
        bold: true
    }
    Repeater {
        model: root.block.rows || []
        AmountRow {
            required property var modelData
            x: 16
            width: root.width - 16
            label: qsTr(modelData.labelKey)
            amount: modelData.amount
        }
    }
}
