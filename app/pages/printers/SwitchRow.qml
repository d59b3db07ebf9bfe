import QtQuick
import QtQuick.Layouts
import Quorvel

// One on/off setting of a printer: its title, then "Inactive", the switch and "Active", in the
// interface language; the word not in effect is drawn in the grey nearest half strength that still
// reads at 4.5:1 as drawn (aimed as small words are: smoothed thin strokes read lighter).
RowLayout {
    id: root
    property string title
    property bool checked: false
    signal toggled(bool value)
    readonly property color dimmed: {
        Theme.colors;
        return Theme.readable(Qt.tint(Theme.colors.background, Theme.withOpacity(Theme.colors.onBackground, 0.5)),
                              "transparent", Theme.smallTextContrast);
    }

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
        objectName: "inactiveWord"
        text: qsTr("printerPage.inactive")
        textStyle: Theme.text.bodyMedium
        color: root.checked ? root.dimmed : textStyle.color
    }
    ThemedSwitch {
        objectName: "settingSwitch"
        checked: root.checked
        onToggled: root.toggled(checked)
    }
    StyledText {
        objectName: "activeWord"
        text: qsTr("printerPage.active")
        textStyle: Theme.text.bodyMedium
        color: root.checked ? textStyle.color : root.dimmed
    }
}
