import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The on-screen bill of an order: never printed. The caller fills `model`
// (OrderCheckModel) and places its totals and payment lines in `trailing`.
ColumnLayout {
    id: root
    property OrderCheckModel model
    default property alias trailing: trailingColumn.data
    spacing: 0

    // Courier block.
    RowLayout {
        visible: root.model && root.model.courierName !== ""
        Layout.fillWidth: true
        Layout.margins: 12
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        ColumnLayout {
            visible: root.model && root.model.isDelivery
            Text { text: qsTr("orderInfo.courierName"); color: Theme.colors.lightText; textFormat: Text.PlainText }
            Text {
                text: root.model ? root.model.courierName : ""
                font.weight: Font.Medium
                color: Theme.colors.textColor
                textFormat: Text.PlainText
            }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            visible: root.model && root.model.courierPhoneNumber !== ""
            Text { text: qsTr("keywords.phone"); color: Theme.colors.lightText; textFormat: Text.PlainText }
            Text {
                text: root.model ? root.model.courierPhoneNumber : ""
                font.weight: Font.Medium
                color: Theme.colors.lightText
                textFormat: Text.PlainText
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: 12 + paper.implicitHeight
        // The printer slot.
        Rectangle {
            width: parent.width
            height: 22
            radius: 11
            color: Theme.colors.background
        }
        Rectangle {
            id: paper
            objectName: "checkPaper"
            y: 12
            x: 4
            width: parent.width - 8
            height: Math.min(implicitHeight, parent.height - 12)
            implicitHeight: content.implicitHeight + employee.height + 16
            color: Theme.colors.cardBackground
            radius: 8
            Flickable {
                id: flick
                objectName: "checkFlick"
                readonly property bool overflows: contentHeight > height + 1
                anchors.top: parent.top
                anchors.bottom: employee.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                contentHeight: content.implicitHeight
                // A bill that fits leaves drags to a list it lies in.
                interactive: overflows
                clip: true
                // A bill taller than its room keeps its bar in view: rows below the fold are never
                // hidden without a sign.
                // In the paper's margin, beside the amounts rather than over them.
                ScrollBar.vertical: ScrollBar {
                    objectName: "checkScrollBar"
                    parent: flick.parent
                    anchors.top: flick.top
                    anchors.bottom: flick.bottom
                    anchors.left: flick.right
                    anchors.leftMargin: 2
                    policy: flick.overflows ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                ColumnLayout {
                    id: content
                    width: parent.width
                    spacing: 0
                    Item { implicitHeight: 16 }
                    Repeater {
                        model: root.model ? root.model.rows : []
                        Loader {
                            required property var modelData
                            Layout.fillWidth: true
                            sourceComponent: modelData.kind === "course" ? courseHeader
                                           : modelData.kind === "new" ? newMarker : lineItem
                            Component {
                                id: courseHeader
                                ColumnLayout {
                                    ProductGroupHeader { Layout.fillWidth: true; index: modelData.index }
                                    Item { implicitHeight: 10 }
                                }
                            }
                            Component {
                                id: newMarker
                                ColumnLayout {
                                    RowLayout {
                                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.green }
                                        Text { text: qsTr("orderStatus.new"); color: Theme.colors.green; textFormat: Text.PlainText }
                                        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.green }
                                    }
                                    Item { implicitHeight: 16 }
                                }
                            }
                            Component {
                                id: lineItem
                                ProductItemWidget { row: modelData }
                            }
                        }
                    }
                    ColumnLayout { id: trailingColumn; Layout.fillWidth: true }
                    Item { implicitHeight: 16 }
                }
            }
            // The lower edge fades while more of the bill lies below it.
            Rectangle {
                objectName: "checkScrollCue"
                visible: flick.overflows && !flick.atYEnd
                anchors.left: flick.left
                anchors.right: flick.right
                anchors.bottom: flick.bottom
                height: 40
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.rgba(paper.color.r, paper.color.g, paper.color.b, 0) }
                    GradientStop { position: 1.0; color: paper.color }
                }
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: 20
                    height: 20
                    asset: "assets/icons/Arrow-Down-2-two-tone.png"
                }
            }
            // Below the scrolling bill, so that a long one never cuts it.
            RowLayout {
                id: employee
                objectName: "checkEmployee"
                readonly property bool shown: !!root.model && root.model.employeeName !== ""
                visible: shown
                height: shown ? implicitHeight : 0
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 14
                Text { text: qsTr("orderCustomFilter.employee"); color: Theme.colors.lightText; textFormat: Text.PlainText }
                Text { text: root.model ? root.model.employeeName : ""; color: Theme.colors.textColor; textFormat: Text.PlainText }
            }
        }
    }
}
