import QtQuick
import QtQuick.Layouts
import Quorvel

// One order line of the expanded card: quantity badge, name and line amount, the removed-line
// marker, its option rows and the divider its line entry asks for. A line with a product opens
// the product's recipe on a tap. line: one "product" entry of the details model.
ColumnLayout {
    id: root
    property var line: ({})
    readonly property bool tappable: line.productId !== undefined && line.productId >= 0
    spacing: 2

    Item {
        objectName: "orderProductRow"
        Layout.fillWidth: true
        Layout.preferredHeight: 30

        Rectangle {
            anchors.fill: parent
            radius: 4
            color: Theme.withOpacity(Theme.colors.onBackground, 0.06)
            visible: tap.pressed && root.tappable
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            enabled: root.tappable
            onClicked: UiUtils.showIngredientsDialog(root, root.line.name, root.line.productId)
        }
        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: 2
            spacing: 8
            Item {
                Layout.preferredWidth: badge.width + 4
                Layout.preferredHeight: 24
                Rectangle {
                    id: badge
                    objectName: "quantityBadge"
                    y: 2
                    x: 4
                    width: Math.max(26, quantityText.implicitWidth + 12)
                    height: 22
                    radius: 11
                    color: root.line.badge === "edited" ? Theme.colors.green
                         : root.line.badge === "filled" ? Theme.colors.primary : "transparent"
                    StyledText {
                        id: quantityText
                        anchors.centerIn: parent
                        text: String(root.line.quantity)
                        textStyle: Theme.text.labelLarge
                        color: parent.color.a === 0 ? Theme.colors.onBackground : Theme.textOn(parent.color)
                    }
                }
                Rectangle {
                    objectName: "editedDot"
                    visible: root.line.isEdited === true
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.colors.primary
                }
            }
            StyledText {
                objectName: "orderProductName"
                Layout.fillWidth: true
                text: root.line.name
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                textStyle: Theme.text.bodyMedium
            }
            StyledText {
                objectName: "orderProductAmount"
                text: root.line.amount
                textStyle: Theme.text.bodyMedium
            }
        }
        RowLayout {
            objectName: "removedMarker"
            visible: root.line.isDeleted === true
            anchors.fill: parent
            spacing: 6
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.red }
            StyledText { text: qsTr("keywords.removed"); color: Theme.colors.red; textStyle: Theme.text.bodySmall }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.red }
        }
    }

    Repeater {
        model: root.line.options || []
        RowLayout {
            required property var modelData
            objectName: "optionRow"
            Layout.fillWidth: true
            Layout.leftMargin: 38
            Layout.rightMargin: 2
            StyledText {
                Layout.fillWidth: true
                text: modelData.label
                elide: Text.ElideRight
                textStyle: Theme.text.bodySmall
                color: Theme.colors.lightText
            }
            StyledText {
                text: modelData.amount
                textStyle: Theme.text.bodySmall
                color: Theme.colors.lightText
            }
        }
    }

    Rectangle {
        objectName: "lineDivider"
        visible: root.line.divider === true
        Layout.fillWidth: true
        Layout.topMargin: 4
        height: 1
        color: Theme.colors.lightBackground1
    }
}
