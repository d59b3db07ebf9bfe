import QtQuick
import Quorvel

// The cash-drawer switch; the customer and kitchen switches have no control.
Column {
    id: root
    objectName: "printersPanel"
    readonly property var settings: Stores.settings
    spacing: 8

    SettingsHeading { text: qsTr(SettingsPageRules.sectionKey(3)) }
    Item {
        width: root.width / 3
        height: 40
        StyledText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("settingsPage.drawerSettings")
            textStyle: Theme.text.titleSmall
        }
        ThemedSwitch {
            objectName: "drawerSwitch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: root.settings ? root.settings.drawerOpen : true
            onToggled: root.settings.onChangePrinterSettings(checked)
        }
    }
}
