import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The options tab's category column. The highlight follows the selected position; only the
// synthetic "all" entry's name is a translation key, the others are shown as received.
ListView {
    id: root
    property var entries: []
    property int selectedIndex: 0
    property var selectAction: null

    objectName: "editMenuIngredientCategories"
    clip: true
    spacing: 6
    model: root.entries
    ScrollBar.vertical: ScrollBar {}

    delegate: CategoryElement {
        required property var modelData
        required property int index
        objectName: "editMenuIngredientCategory_" + index
        width: root.width
        title: modelData.isAll ? qsTr(modelData.name) : modelData.name
        count: modelData.count
        selected: index === root.selectedIndex
        tapAction: () => root.selectAction(index, modelData.id)
    }
}
