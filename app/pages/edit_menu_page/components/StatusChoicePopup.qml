import QtQuick
import Quorvel

// A chip inside its choice popup: one entry per choice, each the translated key; choosing an
// entry reports it, also when it equals the status shown.
PopupButton {
    id: root
    property var choices: []
    // A choice's translation key.
    property var keyOf: null
    property var chooseAction: null

    panelSize: Qt.size(Math.max(160, root.width), root.choices.length * 40 + 16)
    offset: Qt.point(0, root.height + 4)
    content: Column {
        topPadding: 8
        Repeater {
            model: root.choices
            Rectangle {
                required property string modelData
                objectName: "statusChoice_" + modelData
                width: root.panelSize.width
                height: 40
                color: choiceArea.containsMouse ? Theme.colors.lightBackground : "transparent"
                StyledText {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(root.keyOf(parent.modelData))
                    textStyle: Theme.text.bodyMedium
                }
                MouseArea {
                    id: choiceArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        root.closeWithValue(parent.modelData);
                        if (root.chooseAction) root.chooseAction(parent.modelData);
                    }
                }
            }
        }
    }
}
