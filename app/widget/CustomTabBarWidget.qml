import QtQuick
import QtQuick.Layouts
import Quorvel

// The tabs of the order screens. tabs: [{ type: "CUSTOMERS", status: "Done" }, …] in display
// order. Taps are ignored while disabled; the tabs stay visible.
Item {
    id: root
    property var tabs: []
    property string selectedTab
    property bool isEnabled: true
    signal tapped(string type)

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(parent.width, implicitWidth)
        spacing: 0
        // By count, so that a change of statuses updates the tabs in place
        // instead of building them again (a tap could land before the new
        // ones are laid out).
        Repeater {
            model: root.tabs.length
            delegate: TabBarLabel {
                required property int index
                readonly property var entry: root.tabs[index]
                Layout.fillWidth: true
                title: entry ? qsTr(DisplayRules.orderTabTranslationKey(entry.type)) : ""
                status: entry ? entry.status : ""
                isSelected: !!entry && entry.type === root.selectedTab
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.isEnabled && parent.entry) root.tapped(parent.entry.type)
                }
            }
        }
    }
}
