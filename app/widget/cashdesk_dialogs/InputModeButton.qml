import QtQuick
import Quorvel

// The pill that switches between the typed amount (segment 0) and counting notes and coins
// (segment 1). It follows the counting store's mode, also when the stored mode arrives late.
Rectangle {
    id: root
    objectName: "inputModeButton"
    property CashDeskDialogState counting
    readonly property int index: counting && !counting.isCustomInputMode ? 1 : 0

    implicitWidth: 104
    implicitHeight: 36
    radius: height / 2
    color: Theme.colors.lightBackground

    Rectangle {
        id: highlight
        width: parent.width / 2
        height: parent.height
        radius: height / 2
        x: root.index * width
        color: Theme.colors.primary
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }

    Repeater {
        model: ["assets/icons/edit_square.png", "assets/icons/cashdesk_black.png"]
        Item {
            required property int index
            required property string modelData
            objectName: "inputModeSegment_" + index
            x: index * root.width / 2
            width: root.width / 2
            height: root.height
            AssetImage {
                anchors.centerIn: parent
                width: 20
                height: 20
                asset: parent.modelData
                tinted: true
                tint: root.index === parent.index ? Theme.textOn(highlight.color) : Theme.colors.onBackground
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.counting.onChangedInputMode(parent.index)
            }
        }
    }
}
