import QtQuick
import QtQuick.Controls
import Quorvel

// Notes on the left, coins on the right, each column scrolling on its own.
Item {
    id: root
    property CashDeskDialogState counting

    implicitHeight: 300

    Repeater {
        model: [false, true]
        Flickable {
            id: column
            required property int index
            required property bool modelData
            readonly property var rows: modelData ? root.counting.coins : root.counting.banknots
            x: index * (root.width / 2 + 8)
            width: root.width / 2 - 8
            height: root.height
            clip: true
            contentHeight: list.implicitHeight
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Column {
                id: list
                width: column.width - 12
                spacing: 4
                // The rows stay while counts change, so a count field keeps its focus.
                Repeater {
                    model: column.rows.length
                    BanknotCurrencyWidget {
                        required property int index
                        objectName: (column.modelData ? "coinRow_" : "banknoteRow_") + index
                        width: list.width
                        row: column.rows[index]
                        onStep: step => root.counting.changeBanknotsCount(step, index, column.modelData)
                        onTyped: count => root.counting.changeBanknotsCountFromTextField(count, index, column.modelData)
                    }
                }
            }
        }
    }
    Rectangle {
        x: root.width / 2 - 0.5
        width: 1
        height: root.height
        color: Theme.colors.lightBackground1
    }
}
