import QtQuick
import Quorvel

// The header menu of the online edit dialog: print, reassign and cancel, as the order allows.
// Reports the value of the chosen entry (0 print, 1 reassign, 2 cancel).
PopupButton {
    id: root
    required property OnlineOrderPageState page
    property var entries: []
    signal selected(int value)

    readonly property int rowHeight: 48
    panelSize: Qt.size(145, Math.max(1, entries.length) * rowHeight + 16)
    onAboutToOpen: entries = page.menuEntries

    AssetImage {
        width: 32
        height: 32
        asset: "assets/icons/actions.png"
    }

    content: Column {
        topPadding: 8
        Repeater {
            model: root.entries
            delegate: Item {
                required property var modelData
                objectName: "onlineMenuEntry" + modelData.value
                width: 145
                height: root.rowHeight
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.closeWithValue(modelData.value);
                        root.selected(modelData.value);
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    spacing: 10
                    AssetImage {
                        width: 24
                        height: 24
                        asset: modelData.icon
                        tinted: modelData.isDanger
                        tint: Theme.colors.red
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(modelData.label)
                        textStyle: Theme.text.bodyLarge
                        color: modelData.isDanger ? Theme.colors.red : textStyle.color
                    }
                }
            }
        }
    }
}
