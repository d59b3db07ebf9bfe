import QtQuick
import Quorvel

// A parent group in the grid layout: a tinted box with the group chip and, while expanded,
// the chips of its categories between thin dividers.
Rectangle {
    id: root
    property MenuWidgetState pickerState
    property var node
    readonly property bool expanded: pickerState.expandedGroupIds.indexOf(node.id) >= 0

    objectName: "menuGridGroup_" + node.id
    implicitWidth: content.implicitWidth + 8
    implicitHeight: 46
    width: implicitWidth
    radius: 23
    color: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b, 0.15)
    clip: true
    Behavior on width {
        NumberAnimation { duration: 300 }
    }

    Row {
        id: content
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        ProductCategoryChip {
            categoryId: "group_" + root.node.id
            name: root.node.name
            selected: root.expanded
            onTapped: root.pickerState.onExpandParentSelect(root.node.id)
        }
        Repeater {
            model: root.expanded ? root.node.children : []
            Row {
                id: entry
                required property var modelData
                required property int index
                spacing: 4
                Rectangle {
                    visible: entry.index > 0
                    width: 1
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.styles.dividerColor
                }
                ProductCategoryChip {
                    categoryId: entry.modelData.id
                    name: entry.modelData.name
                    inGroup: true
                    selected: entry.modelData.id === root.pickerState.selectedCategoryIndex
                    onTapped: root.pickerState.setCategoryIndex(entry.modelData.id)
                }
            }
        }
    }
}
