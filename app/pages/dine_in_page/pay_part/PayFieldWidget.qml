import QtQuick
import Quorvel

// The amount field of one payment method: money input, the whole text selected on a tap, the
// bonus balance under it and the bonus error in red.
Item {
    id: root
    // { name, text, readOnly, focusable, hintValue, error }
    property var field: ({})
    readonly property alias textField: input
    signal edited(string text)
    signal fieldFocusChanged(bool focused)
    // A size of its own, not one that follows the width a layout gives it: a
    // layout that sees the implicit width follow its choice lays out again and again.
    implicitWidth: 120
    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: root.width
        spacing: 2

        CustomTextField {
            id: input
            width: root.width
            hint: qsTr("cashdesk.amount")
            inputFormatter: "currency"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            // A read-only field (the Bonus field of an online order, or without balance) takes no focus.
            readOnly: root.field.readOnly === true
            errorText: root.field.error ? root.field.error : undefined
            onChanged: text => root.edited(text)
            // The amounts are rewritten from the store, except in the field being typed in.
            Binding on text {
                value: root.field.text !== undefined ? root.field.text : ""
                when: !input.inputItem.activeFocus
                restoreMode: Binding.RestoreNone
            }
        }
        Connections {
            target: input.inputItem
            function onActiveFocusChanged() {
                root.fieldFocusChanged(input.inputItem.activeFocus)
                if (input.inputItem.activeFocus) {
                    // Gaining the focus may have refilled the field with what is still missing.
                    input.text = root.field.text !== undefined ? root.field.text : ""
                    input.inputItem.remember()
                    input.inputItem.selectAll()
                }
            }
        }
        StyledText {
            visible: root.field.hintValue !== undefined && root.field.hintValue !== ""
            objectName: "bonusHint"
            text: qsTr("orderInfo.available").replace("{}", root.field.hintValue)
            textStyle: Theme.text.bodySmall
            color: Theme.colors.lightText
        }
    }
}
