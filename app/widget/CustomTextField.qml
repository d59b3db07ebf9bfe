import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The boxed text input of every form. The border is red while an error text is set (even an
// empty one), yellow while focused, else borderColor or the scheme's lightBackground1. A
// read-only field never takes the focus that the border follows, so it never turns yellow.
Column {
    id: root
    property alias text: input.text
    property string label
    property string hint
    // undefined: no error; "" gives the red border without an error line.
    property var errorText: undefined
    property string suffixIcon
    property string prefixIcon
    property bool obscureText: false
    property bool readOnly: false
    // One of "currency", "currencyZeroDefault", "hour", "minute", "numbers"; empty for none.
    property string inputFormatter
    property int maxLength: 32767
    property color borderColor: "transparent"
    property bool hasBorderColor: false
    property bool filled: false
    property int inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    readonly property alias inputItem: input
    readonly property bool hasError: errorText !== undefined && errorText !== null

    signal changed(string text)
    signal editingComplete
    signal suffixTapped

    spacing: 4

    TextFieldState {
        id: fieldState
        isFocused: !root.readOnly && input.activeFocus
    }
    Component.onDestruction: input.focus = false

    Rectangle {
        id: box
        width: root.width
        implicitWidth: 200
        implicitHeight: 44
        radius: 5
        clip: true
        color: Theme.isDarkMode ? (root.filled ? Theme.colors.fieldBackground : "transparent") : Theme.white
        border.width: 1
        border.color: root.hasError ? Theme.errorBorder
                                    : fieldState.isFocused ? Theme.focusBorder
                                    : root.hasBorderColor ? root.borderColor : Theme.colors.lightBackground1

        AssetImage {
            id: prefix
            visible: root.prefixIcon.length > 0
            asset: root.prefixIcon
            tinted: true
            tint: Theme.colors.primary
            width: visible ? 20 : 0
            height: 20
            anchors.left: parent.left
            anchors.leftMargin: visible ? 12 : 0
            anchors.verticalCenter: parent.verticalCenter
        }

        StyledText {
            id: floatingLabel
            visible: root.label.length > 0
            text: root.label
            textStyle: Theme.text.bodyLarge
            color: Theme.colors.lightColor1
            readonly property bool floating: input.activeFocus || input.text.length > 0
            x: input.x
            y: floating ? 2 : (box.height - height) / 2
            font.pixelSize: floating ? 10 : Theme.text.bodyLarge.font.pixelSize
            lineHeight: floating ? Theme.text.bodyLarge.font.pixelSize * 0.8 : Theme.text.bodyLarge.lineHeightPx
        }

        TextInput {
            id: input
            anchors.left: prefix.right
            anchors.right: suffix.left
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            y: root.label.length > 0 ? 18 : 10
            height: box.height - y - 10
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font: Theme.text.bodyLarge.font
            color: Theme.text.bodyLarge.color
            selectionColor: Theme.styles.selectionColor
            selectedTextColor: color
            readOnly: root.readOnly
            activeFocusOnPress: !root.readOnly
            selectByMouse: !(root.readOnly && root.obscureText)
            echoMode: root.obscureText ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            maximumLength: root.maxLength
            inputMethodHints: root.inputMethodHints
            property string lastText: ""
            property int lastStart: 0
            property int lastEnd: 0
            function remember() {
                lastText = text;
                lastStart = selectionStart;
                lastEnd = selectionEnd === selectionStart ? cursorPosition : selectionEnd;
            }
            Component.onCompleted: remember()
            // Text set by the caller while the field had no focus is what a refused edit goes back to.
            onActiveFocusChanged: if (activeFocus) remember()
            onTextEdited: {
                if (root.inputFormatter.length > 0) {
                    const kept = InputRules.apply(root.inputFormatter, lastText, lastStart, lastEnd,
                                                  text, cursorPosition, cursorPosition);
                    if (kept.text !== text) {
                        text = kept.text;
                        select(kept.selectionBase, kept.selectionExtent);
                    }
                }
                remember();
                root.changed(text);
            }
            // A move of the cursor alone; edits are remembered after the rule has run.
            onCursorPositionChanged: if (text === lastText) remember()
            onAccepted: root.editingComplete()

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0 && root.hint.length > 0 && (root.label.length === 0 || input.activeFocus)
                text: root.hint
                font: Theme.hintFont
                // The hint grey is too close to the dark theme's filled box: its faint text colour instead.
                color: Theme.isDarkMode && root.filled ? Theme.colors.lightColor : Theme.styles.hintColor
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }

        AssetImage {
            id: suffix
            visible: root.suffixIcon.length > 0
            asset: root.suffixIcon
            tinted: true
            tint: Theme.focusBorder
            width: visible ? 20 : 0
            height: 20
            anchors.right: parent.right
            anchors.rightMargin: visible ? 12 : 0
            anchors.verticalCenter: parent.verticalCenter
            MouseArea {
                anchors.fill: parent
                onClicked: root.suffixTapped()
            }
        }

        MouseArea {
            // Taps on the box outside the input still focus it.
            anchors.fill: parent
            z: -1
            onClicked: if (!root.readOnly) input.forceActiveFocus()
        }
    }

    StyledText {
        visible: root.hasError && String(root.errorText).length > 0
        text: root.hasError ? String(root.errorText) : ""
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.red
    }
}
