import QtQuick
import QtQuick.Layouts
import Quorvel

// The settings section of the dashboard: the menu, a divider and the chosen section's panel.
// The chosen section lives in the settings store, so it survives leaving the page.
Rectangle {
    id: root
    objectName: "settingsPage"
    readonly property var settings: Stores.settings
    readonly property int selectedIndex: settings ? settings.selectedMenuItemIndex : 0

    radius: 10
    color: Theme.colors.background
    clip: true

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SettingsMenu {
            Layout.fillHeight: true
            Layout.margins: 16
            selectedIndex: root.selectedIndex
            onSelected: index => root.settings.selectMenuItem(index)
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.colors.lightBackground
        }
        Item {
            id: panelArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 24

            // Built once, in section order; the chosen one fades in over the other.
            Repeater {
                model: [languagePanel, orderTypesPanel, screenModePanel, printersPanel, viewModePanel]
                delegate: Loader {
                    required property var modelData
                    required property int index
                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: panelArea.width
                    height: panelArea.height
                    sourceComponent: modelData
                    opacity: index === root.selectedIndex ? 1 : 0
                    visible: opacity > 0
                    enabled: index === root.selectedIndex
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
            }
        }
    }

    Component { id: languagePanel; LanguageSubsettings {} }
    Component { id: orderTypesPanel; OrderTypesSubsettings {} }
    Component { id: screenModePanel; ScreenModeSubsettings {} }
    Component { id: printersPanel; PrintersSettings {} }
    Component { id: viewModePanel; OrdersViewSubSettings {} }
}
