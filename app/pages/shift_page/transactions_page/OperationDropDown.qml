import QtQuick
import QtQuick.Controls
import Quorvel

// A bordered drop-down of names: the chosen one, or the hint in the hint colour; its menu
// opens below it.
Rectangle {
    id: root
    property string hint
    property string current
    property var names: []
    property real menuWidth: 170
    property bool wrapNames: false
    signal chosen(int index, string name)

    implicitHeight: 44
    radius: 5
    color: "transparent"
    border.width: 1
    border.color: Theme.colors.lightBackground1

    StyledText {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.current.length > 0 ? root.current : root.hint
        color: root.current.length > 0 ? Theme.text.bodyLarge.color : Theme.colors.lightColor1
        elide: Text.ElideRight
    }
    AssetImage {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        asset: "assets/icons/Arrow-Down-2-two-tone.png"
        tinted: true
        tint: Theme.focusBorder
    }
    MouseArea {
        anchors.fill: parent
        onClicked: menu.open()
    }

    Popup {
        id: menu
        y: root.height
        // A list that has to flip or move up stops at the popup layer's top, below the message band.
        topMargin: Overlay.overlay ? Overlay.overlay.y : 0
        width: root.menuWidth
        height: Math.min(200, entries.contentHeight + 2)
        padding: 1
        background: Rectangle {
            radius: 5
            color: Theme.styles.popupMenuColor
            border.width: 1
            border.color: Theme.colors.lightBackground1
        }
        contentItem: ListView {
            id: entries
            clip: true
            model: root.names
            delegate: Item {
                required property int index
                required property string modelData
                width: entries.width
                height: root.wrapNames ? Math.max(48, name.implicitHeight + 16) : 48
                StyledText {
                    id: name
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData
                    wrapMode: root.wrapNames ? Text.Wrap : Text.NoWrap
                    elide: root.wrapNames ? Text.ElideNone : Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        menu.close();
                        root.chosen(parent.index, parent.modelData);
                    }
                }
            }
        }
    }
}
