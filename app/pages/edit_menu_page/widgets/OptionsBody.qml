import QtQuick
import Quorvel

// The options tab: the ingredient category column and the grid of their options.
Item {
    id: root
    property EditMenuState editMenuState
    property real columnWidth: 280
    property real windowWidth: width

    CategoryColumn {
        id: column
        width: root.columnWidth
        height: parent.height
        hasEntries: root.editMenuState.ingredientCategories.length > 0
        IngredientCategoriesList {
            anchors.fill: parent
            entries: root.editMenuState.ingredientCategories
            selectedIndex: root.editMenuState.ingredientSelectedIndex
            selectAction: (index, id) => root.editMenuState.selectIngredientCategory(index, id)
        }
    }
    Item {
        anchors.left: column.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        height: parent.height
        EmptyGridMessage {
            objectName: "noOptions"
            anchors.centerIn: parent
            visible: root.editMenuState.options.count === 0
            text: "editMenuPage.noOptionsAdded"
        }
        OptionsGridView {
            anchors.fill: parent
            visible: root.editMenuState.options.count > 0
            editMenuState: root.editMenuState
            windowWidth: root.windowWidth
            onBackgroundTapped: root.forceActiveFocus()
        }
    }
}
