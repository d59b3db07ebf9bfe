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
        Repeater {
            model: root.labels
            delegate: TabBarOldLabel {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                title: qsTr(modelData.label)
                status: modelData.status
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.tapped(parent.index)
                }
            }
        }
    }
}
