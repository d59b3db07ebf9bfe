import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The recipe of one product: its ingredients and semi-finished products under its name and
// photo. The recipe is fetched at each opening and dropped at closing; only the close button
// closes the dialog.
Popup {
    id: root
    objectName: "ingredientsDialog"
    property string productName
    property var productId
    readonly property IngredientsDialogState dialogState: recipeState

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.NoAutoClose
    background: Item {}
    Overlay.modal: Rectangle {
        color: Theme.barrierColor
    }

    IngredientsDialogState {
        id: recipeState
        productId: root.productId
    }

    // A tap beside the panel only takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onClicked: UiHost.hideKeyboard()
    }

    Rectangle {
        id: panel
        objectName: "ingredientsPanel"
        anchors.centerIn: parent
        width: Math.min(500, root.width - 32)
        height: Math.min(600, header.implicitHeight + content.implicitHeight + 48)
        radius: 16
        color: Theme.styles.dialogBackground

        MouseArea {
            anchors.fill: parent
            onClicked: UiHost.hideKeyboard()
        }
        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16
            IngredientsDialogHeader {
                id: header
                width: parent.width
                productName: root.productName
                photoUrl: recipeState.photoUrl
                onCloseRequested: root.close()
            }
            IngredientsDialogContent {
                id: content
                width: parent.width
                height: Math.min(implicitHeight, 600 - 48 - header.implicitHeight)
                busy: recipeState.loadingState.isLoading
                dialogState: recipeState
            }
        }
    }
}
