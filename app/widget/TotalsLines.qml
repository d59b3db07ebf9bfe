import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Totals lines beside the bill: label and value rows, dividers, titles, text boxes and the
// paid / unpaid badge. lines: [{ kind, label, plainLabel, detail, value, bold, positive }].
ColumnLayout {
    id: root
    property var lines: []
    spacing: 8

    Repeater {
        model: root.lines
        Loader {
            id: line
            required property var modelData
            Layout.fillWidth: true
            sourceComponent: modelData.kind === "divider" ? divider
                           : modelData.kind === "title" ? title
                           : modelData.kind === "textBox" ? textBox
                           : modelData.kind === "badge" ? badge : row
            Component {
                id: row
                RowLayout {
                    objectName: "totalsRow_" + line.modelData.label
                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true
                        // Filling, or the column keeps to the label's width and the value
                        // stands beside the label instead of at the row's end.
                        StyledText {
                            Layout.fillWidth: true
                            text: line.modelData.plainLabel ? line.modelData.label : qsTr(line.modelData.label)
                            textStyle: Theme.text.titleMedium
                            font.weight: line.modelData.bold ? Font.Bold : Font.Normal
                        }
                        StyledText {
                            visible: line.modelData.detail !== ""
                            text: line.modelData.detail
                            textStyle: Theme.text.bodySmall
                            color: Theme.colors.lightText
                        }
                    }
                    StyledText {
                        objectName: "totalsValue"
                        text: line.modelData.value
                        textStyle: Theme.text.titleMedium
                        font.weight: line.modelData.bold ? Font.Bold : Font.Normal
                    }
                }
            }
            Component {
                id: divider
                Rectangle { implicitHeight: 1; color: Theme.colors.lightBackground1 }
            }
            Component {
                id: title
                StyledText { text: qsTr(line.modelData.label); textStyle: Theme.text.titleMedium; font.weight: Font.Bold }
            }
            Component {
                id: textBox
                // A reason is read-only and takes no focus; a note can be selected.
                Rectangle {
                    implicitHeight: Math.min(box.contentHeight, box.font.pixelSize * 1.4 * 5) + 16
                    radius: 6
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.lightBackground1
                    TextEdit {
                        id: box
                        anchors.fill: parent
                        anchors.margins: 8
                        text: line.modelData.detail
                        readOnly: true
                        activeFocusOnPress: !line.modelData.positive
                        selectByMouse: !line.modelData.positive
                        wrapMode: TextEdit.Wrap
                        clip: true
                        textFormat: TextEdit.PlainText
                        font: Theme.text.bodyLarge.font
                        color: Theme.text.bodyLarge.color
                    }
                }
            }
            Component {
                id: badge
                Item {
                    implicitHeight: 36
                    TintedBadge {
                        anchors.centerIn: parent
                        height: 32
                        horizontalPadding: 12
                        radius: 16
                        tint: line.modelData.positive ? Theme.colors.green : Theme.colors.red
                        text: qsTr(line.modelData.label)
                        textStyle: Theme.text.titleMedium
                    }
                }
            }
        }
    }
}
