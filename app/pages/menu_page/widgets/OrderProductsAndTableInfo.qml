import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// Third block of a list row: the table, a one-line summary of the lines by course with their
// quantity badges, the note marker and the changed-lines marker.
ColumnLayout {
    id: root
    required property OrderRowModel row
    // The row surface behind the block, under the summary's ellipsis.
    property color surfaceColor: Theme.colors.surface
    implicitHeight: 60
    spacing: 2

    StyledText {
        visible: text.length > 0
        text: root.row.tableName
        textStyle: Theme.text.bodySmall
        color: Theme.colors.lightText
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Item {
            objectName: "rowSummary"
            Layout.fillWidth: true
            Layout.preferredHeight: summary.implicitHeight
            clip: true
            Row {
                id: summary
                objectName: "rowSummaryLine"
                spacing: 0
                readonly property bool withCourses: root.row.summary.length > 1
                Repeater {
                    model: root.row.summary
                    Row {
                        required property var modelData
                        required property int index
                        ProductGroupIndicator {
                            visible: summary.withCourses
                            index: parent.index
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Repeater {
                            model: modelData.lines
                            Row {
                                required property var modelData
                                Item {
                                    readonly property bool pill: modelData.pill
                                    width: qty.implicitWidth + (pill ? 12 + 12 : 0)
                                    height: qty.implicitHeight
                                    anchors.verticalCenter: parent.verticalCenter
                                    Rectangle {
                                        visible: parent.pill
                                        x: 8
                                        width: qty.implicitWidth + 4
                                        height: parent.height
                                        radius: height / 2
                                        color: Theme.colors.primary
                                    }
                                    StyledText {
                                        id: qty
                                        x: parent.pill ? 10 : 0
                                        text: modelData.quantity + (parent.pill ? "" : " ")
                                        textStyle: Theme.text.bodyMedium
                                        font.weight: Font.Bold
                                        color: parent.pill ? "#212735" : Theme.colors.onBackground
                                    }
                                }
                                StyledText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.name + modelData.separator
                                    textStyle: Theme.text.bodyMedium
                                    color: Theme.colors.onBackground
                                }
                            }
                        }
                        ProductGroupEndIndicator {
                            visible: summary.withCourses
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            // A summary wider than its block ends in an ellipsis over the row's own colour.
            Rectangle {
                objectName: "rowSummaryEllipsis"
                visible: summary.implicitWidth > parent.width
                anchors.right: parent.right
                height: parent.height
                width: ellipsis.implicitWidth + 6
                color: root.surfaceColor
                StyledText {
                    id: ellipsis
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2026"
                    textStyle: Theme.text.bodyMedium
                    color: Theme.colors.onBackground
                }
            }
        }
        AssetImage {
            objectName: "rowNoteMarker"
            visible: root.row.hasNote
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            asset: "assets/icons/paper.png"
            tinted: true
            tint: Theme.colors.onBackground
            MouseArea {
                anchors.fill: parent
                onClicked: noteTip.visible = !noteTip.visible
            }
            ToolTip {
                id: noteTip
                contentItem: StyledText {
                    width: Math.min(implicitWidth, 250)
                    wrapMode: Text.Wrap
                    text: root.row.note
                    textStyle: Theme.text.bodySmall
                }
                background: Rectangle { color: Theme.colors.lightBackground; radius: 4 }
            }
        }
        Item {
            visible: root.row.isEdited
            Layout.preferredWidth: 10
        }
        IsEditedIcon {
            visible: root.row.isEdited
            HoverHandler { id: editedHover }
            ToolTip.visible: editedHover.hovered
            ToolTip.text: qsTr("orderInfo.updatedItems")
        }
    }
}
