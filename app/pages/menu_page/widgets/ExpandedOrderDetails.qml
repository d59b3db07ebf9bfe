import QtQuick
import QtQuick.Layouts
import Quorvel

// The details of an expanded card: delivery address, number and times, the lines by course
// with their change markers, the totals, the note and (for the employee who last updated the
// order) the kitchen-receipt switch. Every value comes from the details model.
// A plain item holds the column: a Loader hides what it unloads and deletes it later, and a layout
// deleted hidden has its children tell it of their visibility while it is torn down (a crash in
// Qt 6.4's layouts); an item's teardown does not reach a layout being destroyed.
Item {
    id: root
    objectName: "expandedOrderDetails"
    property var order
    property bool noCourier: false
    signal kitchenPrintChanged(bool value)
    readonly property alias details: details
    readonly property color boxColor: details.isOffline ? Theme.colors.fieldBackground : Theme.colors.lightBackground
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ExpandedOrderDetailsModel {
        id: details
        order: root.order
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        ColumnLayout {
            objectName: "deliveryAddress"
            visible: details.deliveryInfo.length > 0
            Layout.fillWidth: true
            Layout.topMargin: root.noCourier ? 16 : 0
            Layout.bottomMargin: 16
            spacing: 2
            StyledText { text: qsTr("acceptWidget.deliveryAddress"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
            StyledText { Layout.fillWidth: true; text: details.deliveryInfo; wrapMode: Text.WordWrap; textStyle: Theme.text.bodyMedium }
        }

        DetailsBox {
            objectName: "detailsNumber"
            Layout.fillWidth: true
            text: details.numberText
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 22
            spacing: 8
            DetailsBox { objectName: "detailsInTime"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: details.inTimeText }
            DetailsBox { objectName: "detailsForTime"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: details.forTimeText }
        }

        Repeater {
            model: details.lines
            Loader {
                required property var modelData
                Layout.fillWidth: true
                sourceComponent: modelData.kind === "header" ? header : modelData.kind === "newMarker" ? newMarker : product
                Component {
                    id: header
                    ProductGroupHeader {
                        objectName: "detailsCourseHeader"
                        width: parent ? parent.width : 0
                        height: 48
                        index: modelData.groupPosition
                    }
                }
                Component {
                    id: newMarker
                    RowLayout {
                        objectName: "newLineMarker"
                        spacing: 6
                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.green }
                        StyledText { text: qsTr("orderStatus.new"); color: Theme.colors.green; textStyle: Theme.text.bodySmall }
                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.green }
                    }
                }
                Component {
                    id: product
                    OrderProduct { line: modelData }
                }
            }
        }

        TotalsLines {
            objectName: "detailsTotals"
            visible: details.totals.length > 0
            Layout.fillWidth: true
            lines: details.totals
        }
        RowLayout {
            objectName: "detailsTotalRow"
            Layout.fillWidth: true
            StyledText {
                objectName: "detailsTotalLabel"
                Layout.fillWidth: true
                text: qsTr(details.totalLabel)
                textStyle: Theme.text.titleMedium
                font.weight: Font.Medium
            }
            StyledText {
                objectName: "detailsTotalAmount"
                text: details.toPayText
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
        }
        ColumnLayout {
            objectName: "detailsNote"
            visible: details.note.length > 0
            Layout.fillWidth: true
            StyledText { text: qsTr("keywords.noteWithPoints"); textStyle: Theme.text.titleSmall }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: noteText.implicitHeight + 16
                radius: 5
                color: root.boxColor
                StyledText {
                    id: noteText
                    x: 8
                    y: 8
                    width: parent.width - 16
                    text: details.note
                    wrapMode: Text.WordWrap
                    textStyle: Theme.text.bodyMedium
                }
            }
        }
        PrintReceiptWidget {
            objectName: "kitchenPrintSwitch"
            visible: details.showPrintSelector
            Layout.fillWidth: true
            expanded: true
            value: details.shouldPrintKitchenReceipt
            onToggled: value => root.kitchenPrintChanged(value)
        }

        component DetailsBox: Rectangle {
            property alias text: label.text
            implicitHeight: 32
            radius: 5
            color: root.boxColor
            StyledText {
                id: label
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 8)
                elide: Text.ElideRight
                textStyle: Theme.text.bodyMedium
            }
        }
    }
}
