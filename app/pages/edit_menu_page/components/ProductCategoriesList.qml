import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The products tab's category column: top-level categories and parent groups with their
// categories, each group expanded while the store lists it.
ListView {
    id: root
    property var categoryTapAction: null
    property var groupToggleAction: null
    property EditMenuState editMenuState
    property int selectedId: -1
    property var entries: []

    objectName: "editMenuProductCategories"
    clip: true
    spacing: 6
    model: root.entries
    ScrollBar.vertical: ScrollBar {}

    delegate: Loader {
        id: entry
        required property var modelData
        width: root.width
        sourceComponent: entry.modelData.isGroup ? groupEntry : categoryEntry
        Component {
            id: categoryEntry
            CategoryElement {
                objectName: "editMenuCategory_" + entry.modelData.id
                title: entry.modelData.name
                count: entry.modelData.count
                selected: entry.modelData.id === root.selectedId
                tapAction: () => root.categoryTapAction(entry.modelData.id)
            }
        }
        Component {
            id: groupEntry
            Column {
                id: group
                readonly property bool expanded: root.editMenuState.expandedGroupIds.indexOf(entry.modelData.id) >= 0
                spacing: 6
                Rectangle {
                    objectName: "editMenuGroupHeader_" + entry.modelData.id
                    width: group.width
                    height: 44
                    color: "transparent"
                    StyledText {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: arrow.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.name
                        textStyle: Theme.text.titleMedium
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AssetImage {
                        id: arrow
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        asset: group.expanded ? "assets/icons/Arrow-Up-2-two-tone.png" : "assets/icons/arrow_down.png"
                        tinted: true
                        tint: Theme.styles.iconColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.groupToggleAction(entry.modelData.id)
                    }
                }
                Item {
                    width: group.width
                    height: group.expanded ? childColumn.height : 0
                    clip: true
                    Behavior on height { NumberAnimation { duration: 300 } }
                    Column {
                        id: childColumn
                        x: 16
                        width: parent.width - 16
                        Repeater {
                            model: entry.modelData.children
                            CategoryElement {
                                required property var modelData
                                objectName: "editMenuCategory_" + modelData.id
                                width: childColumn.width
                                title: modelData.name
                                count: modelData.count
                                selected: modelData.id === root.selectedId
                                tapAction: () => root.categoryTapAction(modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
