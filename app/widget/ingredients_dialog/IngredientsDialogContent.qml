import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The loading view, the empty view, or the recipe's tables scrolling in the space left.
Item {
    id: root
    property bool busy: false
    property IngredientsDialogState dialogState
    readonly property string view: busy ? "loading" : dialogState.hasRecipe ? "data" : "empty"

    implicitHeight: view === "data" ? tables.implicitHeight : 160

    BusyIndicator {
        objectName: "ingredientsLoading"
        anchors.centerIn: parent
        visible: root.view === "loading"
        running: visible
    }
    Column {
        objectName: "ingredientsEmpty"
        anchors.centerIn: parent
        visible: root.view === "empty"
        spacing: 12
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            asset: "assets/icons/restaurant_menu.svg"
            tinted: true
            tint: Theme.styles.iconColor
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("ingredients.noRecipe")
            textStyle: Theme.text.titleMedium
        }
    }
    Flickable {
        objectName: "ingredientsData"
        anchors.fill: parent
        visible: root.view === "data"
        clip: true
        contentHeight: tables.implicitHeight
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: tables
            width: parent.width
            spacing: 20
            IngredientsTable {
                objectName: "ingredientsTable"
                width: parent.width
                title: qsTr("ingredients.ingredients")
                items: root.dialogState.ingredientItems
            }
            IngredientsTable {
                objectName: "semiProductsTable"
                width: parent.width
                title: qsTr("ingredients.semiProducts")
                items: root.dialogState.semiProductItems
            }
        }
    }
}
