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
        Repeater {
            model: root.tabs
            delegate: TabBarLabel {
                required property var modelData
                Layout.fillWidth: true
                title: qsTr(DisplayRules.orderTabTranslationKey(modelData.type))
                status: modelData.status
                isSelected: modelData.type === root.selectedTab
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.isEnabled) root.tapped(parent.modelData.type)
                }
            }
        }
    }
}
