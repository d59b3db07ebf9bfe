import QtQuick
import QtQuick.Layouts
import Quorvel

// The entry's lines (deleted ones left out): quantity, name and amount, then a row per option,
// and a divider after each line. lines: [{ quantity, name, amountText, options: [{ text, amountText }] }].
ColumnLayout {
    id: root
    property var lines: []
    spacing: 8

    Repeater {
        model: root.lines
        ColumnLayout {
            id: line
            required property var modelData
            required property int index
            objectName: "historyLine_" + index
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    implicitWidth: Math.max(28, quantity.implicitWidth + 12)
                    implicitHeight: 28
                    radius: 6
                    color: Theme.colors.lightBackground
                    StyledText {
                        id: quantity
                        anchors.centerIn: parent
                        text: line.modelData.quantity
                        textStyle: Theme.text.titleSmall
                    }
                }
                StyledText {
                    objectName: "lineName"
                    Layout.fillWidth: true
                    text: line.modelData.name
                    textStyle: Theme.text.titleSmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StyledText {
                    objectName: "lineAmount"
                    text: line.modelData.amountText
                    textStyle: Theme.text.titleSmall
                }
            }
            Repeater {
                model: line.modelData.options
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 38
                    spacing: 10
                    StyledText {
                        objectName: "optionText"
                        Layout.fillWidth: true
                        text: modelData.text
                        textStyle: Theme.text.bodyMedium
                        color: Theme.colors.lightColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StyledText {
                        text: modelData.amountText
                        textStyle: Theme.text.bodyMedium
                        color: Theme.colors.lightColor
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.lightBackground1
            }
        }
    }
}
