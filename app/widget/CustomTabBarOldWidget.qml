import QtQuick
import QtQuick.Layouts
import Quorvel

// The tabs of the new-order screen, from the start edge. labels: [{ label, type, status }, …];
// the labels are translation keys. A tap reports the tab's position.
Item {
    id: root
    property var labels: []
    signal tapped(int index)

    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        // By count, so that a change of statuses updates the tabs in place
        // instead of building them again (a tap could land before the new
        // ones are laid out).
        Repeater {
            model: root.labels.length
            delegate: TabBarOldLabel {
                required property int index
                readonly property var entry: root.labels[index]
                Layout.fillWidth: true
                title: entry ? qsTr(entry.label) : ""
                status: entry ? entry.status : ""
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.tapped(parent.index)
                }
            }
        }
    }
}
