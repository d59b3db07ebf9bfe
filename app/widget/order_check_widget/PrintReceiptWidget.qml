import QtQuick
import QtQuick.Layouts
import Quorvel

// The labelled switch that chooses whether a receipt is printed. The caller owns
// the value: the switch moves only when the caller passes the new value back.
Item {
    id: root
    property bool expanded: false
    property bool value: false
    property string label: qsTr("newOrderPage.printKitchen")
    property int alignment: Qt.AlignLeft
    signal toggled(bool newValue)

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        anchors.fill: root.expanded ? parent : undefined
        anchors.left: !root.expanded && root.alignment === Qt.AlignLeft ? parent.left : undefined
        anchors.right: !root.expanded && root.alignment === Qt.AlignRight ? parent.right : undefined
        anchors.horizontalCenter: !root.expanded && root.alignment === Qt.AlignHCenter ? parent.horizontalCenter
                                                                                       : undefined
        spacing: 0
        StyledText {
            text: root.label
            textStyle: Theme.text.titleMedium
        }
        Item {
            Layout.fillWidth: root.expanded
            Layout.preferredWidth: root.expanded ? -1 : 16
        }
        ThemedSwitch {
            id: toggle
            Layout.preferredHeight: 26
            checked: root.value
            // Keep the caller's value: undo the switch's own toggle and report the wish.
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => root.value)
                root.toggled(wanted)
            }
        }
    }
    // The compact row is one tap target, without highlight.
    TapHandler {
        enabled: !root.expanded
        onTapped: root.toggled(!root.value)
    }
}
