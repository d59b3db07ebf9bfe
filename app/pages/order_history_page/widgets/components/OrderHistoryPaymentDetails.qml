import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The scrolling column of the details sheet: the lines, the amounts and the note.
ScrollView {
    id: root
    property SingleOrderHistoryState details

    objectName: "orderHistoryPaymentDetails"
    clip: true
    contentWidth: availableWidth
    // Payments and notes that run below the fold keep the bar in view, so staff see there is more.
    ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

    ColumnLayout {
        width: root.availableWidth - 12
        spacing: 16
        ProductItemsHistory {
            Layout.fillWidth: true
            lines: root.details.lines
        }
        HistoryPaymentDetails {
            Layout.fillWidth: true
            lines: root.details.amountLines
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            visible: root.details.note.length > 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.lightBackground1
            }
            StyledText {
                text: qsTr("keywords.noteWithPoints")
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(note.contentHeight, note.font.pixelSize * 1.4 * 3) + 16
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.lightBackground1
                TextEdit {
                    id: note
                    objectName: "historyNote"
                    anchors.fill: parent
                    anchors.margins: 8
                    text: root.details.note
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font: Theme.text.bodyLarge.font
                    color: Theme.text.bodyLarge.color
                }
            }
        }
    }
}
