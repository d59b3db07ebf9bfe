import QtQuick
import Quorvel

// The heading and one entry per section.
Column {
    id: root
    property int selectedIndex: 0
    signal selected(int index)
    spacing: 8

    StyledText {
        text: qsTr("dashboardPage.settings")
        textStyle: Theme.text.headlineSmall
        bottomPadding: 8
    }
    Repeater {
        model: SettingsPageRules.sectionCount
        delegate: SettingsElement {
            required property int index
            objectName: "settingsElement_" + index
            title: qsTr(SettingsPageRules.sectionKey(index))
            isSelected: index === root.selectedIndex
            onTapped: root.selected(index)
        }
    }
}
