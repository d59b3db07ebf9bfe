import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// The products tab: the category column and the product grid; over them, while the filter
// panel is open, a blurring veil that closes it and the panel at the top right.
Item {
    id: root
    property EditMenuState editMenuState
    property real columnWidth: 280
    property real windowWidth: width
    readonly property EditMenuFilterState filterState: editMenuState.filterState

    Item {
        id: below
        anchors.fill: parent
        CategoryColumn {
            id: column
            width: root.columnWidth
            height: parent.height
            hasEntries: root.editMenuState.hasCategories
            ProductCategoriesList {
                anchors.fill: parent
                editMenuState: root.editMenuState
                entries: root.editMenuState.categoryNodes
                selectedId: root.editMenuState.selectedCategoryId
                categoryTapAction: id => root.editMenuState.onCategoryTap(id)
                groupToggleAction: id => root.editMenuState.onExpandParentSelect(id)
            }
        }
        Item {
            anchors.left: column.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            height: parent.height
            // Taps on the grid that no tile takes leave the search field.
            MouseArea {
                anchors.fill: parent
                onClicked: root.forceActiveFocus()
            }
            ProductsGridView {
                anchors.fill: parent
                editMenuState: root.editMenuState
                windowWidth: root.windowWidth
                onBackgroundTapped: root.forceActiveFocus()
            }
        }
    }

    GaussianBlur {
        objectName: "filterVeil"
        anchors.fill: parent
        source: below
        radius: 6
        samples: 13
        deviation: 2
        opacity: root.filterState.showDialog ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        MouseArea {
            anchors.fill: parent
            onClicked: root.filterState.closeDialog()
        }
    }
    EditMenuFilterWidget {
        anchors.right: parent.right
        anchors.top: parent.top
        width: implicitWidth
        height: implicitHeight
        filterState: root.filterState
        subscribedToBolt: root.editMenuState.subscribedToBolt
        subscribedToWolt: root.editMenuState.subscribedToWolt
        opacity: root.filterState.showDialog ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
