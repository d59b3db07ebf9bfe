import QtQuick
import QtQuick.Layouts
import Quorvel

// One line of the on-screen bill, from a row of OrderCheckModel.
ColumnLayout {
    id: root
    property var row: ({})
    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: 32
        RowLayout {
            anchors.fill: parent
            spacing: 8
            Rectangle {
                id: badge
                implicitWidth: quantity.implicitWidth + 16
                implicitHeight: quantity.implicitHeight + 8
                radius: 6
                color: root.row.badge === "edited" ? Theme.colors.green
                     : root.row.badge === "many" ? Theme.colors.primary : "transparent"
                Text {
                    id: quantity
                    anchors.centerIn: parent
                    text: root.row.quantity ?? ""
                    font.weight: Font.Medium
                    color: badge.color.a === 0 ? Theme.colors.textColor : Theme.textOn(badge.color)
                    textFormat: Text.PlainText
                }
                Rectangle {
                    visible: root.row.badge === "edited"
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.colors.primary
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.top
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.row.name ?? ""
                font.weight: Font.Medium
                color: Theme.colors.textColor
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                text: root.row.total ?? ""
                color: Theme.colors.textColor
                textFormat: Text.PlainText
            }
        }
        // A removed line, on the board only.
        RowLayout {
            visible: root.row.removed === true
            anchors.fill: parent
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.red }
            Text {
                text: qsTr("keywords.removed")
                color: Theme.colors.red
                textFormat: Text.PlainText
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.red }
        }
    }
    Repeater {
        model: root.row.options ?? []
        RowLayout {
            required property var modelData
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: modelData.text
                elide: Text.ElideRight
                color: Theme.colors.textColor
                textFormat: Text.PlainText
            }
            Text {
                text: modelData.total
                color: Theme.colors.textColor
                textFormat: Text.PlainText
            }
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: root.row.divider ? 38 : 12
        Rectangle {
            visible: root.row.divider === true
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: Theme.colors.lightColor
        }
    }
}
