import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// One row of the customers list: name (in the accent's hue while selected, shaded as far as it
// takes to read on the card) with the attached mark, then phone and e-mail.
ItemDelegate {
    id: root
    focusPolicy: Qt.NoFocus
    property string fullName
    property string phoneNumber
    property string emailAddress
    property bool isSelected: false
    property bool isAttached: false

    implicitHeight: 64
    padding: 0
    background: Rectangle {
        color: Theme.colors.cardBackground
        radius: 8
        Rectangle {
            visible: root.isSelected
            width: 4
            height: parent.height
            radius: 2
            color: Theme.colors.primary
        }
    }
    contentItem: Item {
        StyledText {
            objectName: "customerName"
            anchors.left: parent.left
            anchors.right: attached.left
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            y: 10
            text: root.fullName
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: Theme.text.titleMedium
            color: root.isSelected ? Theme.readable(Theme.accent, Theme.colors.cardBackground)
                                   : Theme.text.titleMedium.color
        }
        AssetImage {
            id: attached
            objectName: "attachedIcon"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 10
            visible: root.isAttached
            asset: "assets/icons/done_circle.png"
            width: visible ? 20 : 0
            height: 20
        }
        StyledText {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            text: root.phoneNumber
            textStyle: root.isSelected ? Theme.text.bodyMedium : Theme.text.bodySmall
            color: root.isSelected ? Theme.text.bodyMedium.color : Theme.colors.lightText
        }
        StyledText {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            text: root.emailAddress
            textStyle: root.isSelected ? Theme.text.bodyMedium : Theme.text.bodySmall
            color: root.isSelected ? Theme.text.bodyMedium.color : Theme.colors.lightText
        }
    }
}
