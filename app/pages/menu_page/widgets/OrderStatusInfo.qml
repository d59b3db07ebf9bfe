import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Fourth block of a list row: the status chip and the print-kitchen checkbox, which changes only
// the board's copy of the order.
ColumnLayout {
    id: root
    required property OrderRowModel row
    readonly property color statusColor: {
        // Read again when the theme changes.
        Theme.isDarkMode;
        return DisplayRules.orderStatusSecondaryColor(row.orderStatus);
    }
    spacing: 6

    Rectangle {
        objectName: "rowStatusChip"
        implicitWidth: chipText.implicitWidth + 16
        implicitHeight: chipText.implicitHeight + 8
        radius: 5
        // The status colour fills the chip, so New, In preparation and Ready tell apart at a
        // glance; the word takes the label colour that reads on it.
        color: chipText.text.length > 0 ? root.statusColor : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        StyledText {
            id: chipText
            objectName: "rowStatusText"
            anchors.centerIn: parent
            text: DisplayRules.orderStatusSecondaryTitle(root.row.orderStatus)
            textStyle: Theme.text.bodySmall
            // Small words drawn smoothed fall short of their colour: a heavier stroke reaches it.
            font.weight: Font.Medium
            color: Theme.textOn(root.statusColor, Theme.smallTextContrast)
        }
    }
    RowLayout {
        visible: root.row.showPrintCheckbox
        Layout.fillWidth: true
        spacing: 2
        StyledText {
            Layout.fillWidth: true
            text: qsTr("newOrderPage.printKitchen")
            elide: Text.ElideRight
            textStyle: Theme.text.bodySmall
        }
        CheckBox {
            id: box
            objectName: "rowKitchenPrint"
            focusPolicy: Qt.NoFocus
            checked: root.row.shouldPrintKitchenReceipt
            onToggled: root.row.setKitchenPrint(checked)
            // A finger-sized target around the small box.
            implicitWidth: 40
            implicitHeight: 40
            padding: 0
            indicator: Rectangle {
                implicitWidth: 20
                implicitHeight: 20
                x: (box.width - width) / 2
                y: (box.height - height) / 2
                radius: 3
                color: box.checked ? Theme.colors.primary : "transparent"
                border.color: box.checked ? Theme.colors.primary : Theme.colors.lightColor
                Text {
                    anchors.centerIn: parent
                    visible: box.checked
                    text: "\u2713"
                    color: "#212735"
                    font.bold: true
                }
            }
        }
    }
}
