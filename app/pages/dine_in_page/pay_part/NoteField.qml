import QtQuick
import QtQuick.Layouts
import Quorvel

// A kitchen note: minLines high, growing to maxLines (five on the quick order, three on the
// receipt tab), at most 240 characters. It shows the given note and reports each change; the
// note that comes back from the store equals what was typed and is not put back, so typing keeps
// its cursor. Another text (another order shown, a change made elsewhere) replaces the field's.
// The delivery form gives it its own hint and no icon. The whole box takes a tap: the text area
// is as tall as the box, and a tap on the margins or the icon focuses it with the cursor at the end.
Rectangle {
    id: root
    property string note: ""
    property alias fieldEnabled: edit.enabled
    readonly property alias text: edit.text
    signal changed(string text)

    property int minLines: 1
    property int maxLines: 5
    property string hint: qsTr("newOrderPage.leaveANoteForTheKitchen")
    property string icon: "assets/icons/note_kitchen.png"
    readonly property int maxLength: 240
    readonly property real lineHeight: edit.font.pixelSize * 1.4
    implicitHeight: Math.max(lineHeight * minLines, Math.min(edit.contentHeight, lineHeight * maxLines)) + 20
    implicitWidth: 300
    radius: 5
    color: Theme.isDarkMode ? "transparent" : Theme.white
    border.width: 1
    border.color: edit.activeFocus ? Theme.focusBorder : Theme.colors.lightBackground1
    opacity: edit.enabled ? 1 : 0.6

    Component.onCompleted: edit.text = note
    onNoteChanged: {
        if (edit.text === note)
            return
        edit.text = note
        edit.deselect()
    }

    MouseArea {
        objectName: "noteBox"
        anchors.fill: parent
        enabled: edit.enabled
        onClicked: {
            edit.forceActiveFocus()
            edit.cursorPosition = edit.length
        }
    }
    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: root.icon.length > 0 ? 40 : 12
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        contentHeight: edit.contentHeight
        clip: true
        TextEdit {
            id: edit
            objectName: "noteEdit"
            width: parent.width
            // Below its text too: a tap on the empty lines places the cursor instead of missing.
            height: Math.max(contentHeight, flick.height)
            wrapMode: TextEdit.Wrap
            font: Theme.text.bodyLarge.font
            color: Theme.text.bodyLarge.color
            textFormat: TextEdit.PlainText
            selectByMouse: true
            property string accepted: ""
            onTextChanged: {
                if (text.length > root.maxLength) {
                    const cursor = cursorPosition
                    text = accepted
                    cursorPosition = Math.min(cursor, text.length)
                    return
                }
                accepted = text
                // Taking the given note is no change of the user's.
                if (text !== root.note)
                    root.changed(text)
            }
        }
    }
    StyledText {
        anchors.left: parent.left
        anchors.leftMargin: 12
        // Centred in one line, at the first line's place in a taller field.
        y: root.minLines > 1 ? 10 : (parent.height - height) / 2
        visible: edit.text.length === 0
        text: root.hint
        font: Theme.hintFont
        color: Theme.styles.hintColor
    }
    AssetImage {
        visible: root.icon.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        asset: root.icon
    }
}
