import QtQuick
import QtQuick.Layouts
import Quorvel

// One on/off setting of a printer: its title, then "Inactive", the switch and "Active"; the word
// not in effect is drawn at half strength.
RowLayout {
    id: root
    property string title
    property bool checked: false
    signal toggled(bool value)

    // A layout computes its own implicit height; the row height goes through the attached sizes.
    Layout.preferredHeight: 52
    Layout.minimumHeight: 52
    spacing: 12

    StyledText {
        Layout.fillWidth: true
        text: root.title
        textStyle: Theme.text.titleSmall
        elide: Text.ElideRight
    }
    StyledText {
        text: "Inactive"
        textStyle: Theme.text.bodyMedium
        opacity: root.checked ? 0.5 : 1
    }
    ThemedSwitch {
        objectName: "settingSwitch"
        checked: root.checked
        onToggled: root.toggled(checked)
    }
    StyledText {
        text: "Active"
        textStyle: Theme.text.bodyMedium
        opacity: root.checked ? 1 : 0.5
    }
}
