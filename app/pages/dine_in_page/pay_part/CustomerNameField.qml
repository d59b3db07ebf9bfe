import QtQuick
import Quorvel

// The quick order's client name: one line, at most 64 characters. Each change of the order, the
// customer or the given name puts the given name back with the cursor at its end, so every
// keystroke, which comes back through the store, also moves the cursor to the end.
CustomTextField {
    id: root
    property string name: ""
    property var firstKey: -1
    property var secondKey: null
    property bool fieldEnabled: true
    signal edited(string text)

    hint: qsTr("orderInfo.noCustomer")
    maxLength: 64
    enabled: fieldEnabled
    opacity: fieldEnabled ? 1 : 0.6
    onChanged: text => root.edited(text)

    function reload() {
        text = name
        inputItem.cursorPosition = text.length
    }
    Component.onCompleted: reload()
    onNameChanged: reload()
    onFirstKeyChanged: reload()
    onSecondKeyChanged: reload()
}
