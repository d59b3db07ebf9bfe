import QtQuick
import Quorvel

// The quick screen's receipt: the pickup receipt with the table control above the lines and the
// ready button as its last row; the lines are editable while their lines or table are edited.
// Given page, the screen's QuickOrderPageState.
ReceiptLeftTab {
    id: root

    editing: store !== null && (store.isEditingProducts || store.isEditedTable)
    topControl: AddTableWidget { page: root.page }
    bottomRow: Item {
        implicitHeight: ready.implicitHeight
        ReadyButton {
            id: ready
            anchors.right: parent.right
            width: parent.width * 2 / 5
            page: root.page
        }
    }
}
