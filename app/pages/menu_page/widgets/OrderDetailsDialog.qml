import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The details of a list row's order: the bill with every line, the money summary and the note.
// It only shows; the close button or a tap beside it closes it.
Item {
    id: root
    objectName: "orderDetailsDialog"
    property var dialog: null
    property var order

    implicitWidth: 650
    // 90 % of the screen: the dialog's host sizes itself to this, so its own height would give 0.
    implicitHeight: (Window.height > 0 ? Window.height : 720) * 0.9

    OrderDetailsModel {
        id: details
        order: root.order
    }

    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        CustomCloseButton {
            objectName: "detailsClose"
            Layout.alignment: Qt.AlignLeft
            tapAction: () => { if (root.dialog) root.dialog.finish(undefined); }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 48
            Layout.rightMargin: 48
            radius: 20
            color: Theme.colors.background
            OrderCheckWidget {
                objectName: "detailsCheck"
                anchors.fill: parent
                anchors.leftMargin: 80
                anchors.rightMargin: 80
                anchors.topMargin: 40
                anchors.bottomMargin: 40
                model: details.check
                TotalsLines {
                    objectName: "detailsSummary"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    lines: details.lines
                }
                Rectangle {
                    objectName: "detailsNote"
                    visible: details.note.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: 18
                    implicitHeight: noteText.implicitHeight + 24
                    radius: 5
                    color: Theme.colors.fieldBackground
                    border.color: Theme.colors.lightBackground2
                    TextEdit {
                        id: noteText
                        x: 12
                        y: 12
                        width: parent.width - 24
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        textFormat: TextEdit.PlainText
                        text: details.note
                        color: Theme.colors.textColor
                        font: Theme.text.bodyMedium.font
                    }
                }
            }
        }
    }
}
