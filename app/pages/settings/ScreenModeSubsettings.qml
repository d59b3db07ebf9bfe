import QtQuick
import Quorvel

// Light and dark, side by side; "system" is never offered.
Column {
    objectName: "screenModePanel"
    spacing: 8
    SettingsHeading { text: qsTr(SettingsPageRules.sectionKey(2)) }
    Row {
        spacing: 16
        ScreenModeItem { mode: "light"; objectName: "themeCard_light" }
        ScreenModeItem { mode: "dark"; objectName: "themeCard_dark" }
    }
}
