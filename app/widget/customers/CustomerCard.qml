import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// One row of the customers list: name (accent yellow while selected) with the attached mark,
// then phone and e-mail.
ItemDelegate {
    id: root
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
    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            StyledText {
                objectName: "customerName"
                Layout.fillWidth: true
                text: root.fullName
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: Theme.text.titleMedium
                color: root.isSelected ? Theme.accent : Theme.text.titleMedium.color
            }
            AssetImage {
                objectName: "attachedIcon"
                visible: root.isAttached
                asset: "assets/icons/done_circle.png"
                width: 20
                height: 20
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            StyledText {
                Layout.fillWidth: true
                text: root.phoneNumber
                textStyle: root.isSelected ? Theme.text.bodyMedium : Theme.text.bodySmall
                color: root.isSelected ? Theme.text.bodyMedium.color : Theme.colors.lightText
            }
            StyledText {
                text: root.emailAddress
                textStyle: root.isSelected ? Theme.text.bodyMedium : Theme.text.bodySmall
                color: root.isSelected ? Theme.text.bodyMedium.color : Theme.colors.lightText
            }
        }
    }
}
