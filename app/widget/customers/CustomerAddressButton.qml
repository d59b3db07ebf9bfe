import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The small add ("+") or delete button beside the customer's addresses.
AbstractButton {
    id: root
    focusPolicy: Qt.NoFocus
    property bool isDelete: false

    implicitWidth: 44
    implicitHeight: 44

    background: Rectangle {
        radius: 5
        color: Theme.colors.surface1
        border.width: 1
        border.color: Theme.colors.lightBackground1
    }
    contentItem: Item {
        StyledText {
            anchors.centerIn: parent
            visible: !root.isDelete
            text: "+"
            textStyle: Theme.text.titleLarge
        }
        AssetImage {
            anchors.centerIn: parent
            visible: root.isDelete
            asset: "assets/icons/Delete-two-tone.png"
            tinted: true
            tint: Theme.colors.red
            width: 20
            height: 20
        }
    }
}
