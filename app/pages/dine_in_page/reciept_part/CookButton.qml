import QtQuick
import Quorvel

// The status button of a receipt. Every order screen hands it the same small contract: its
// store (whose order gives the label and colour), isEditingProducts, isCookPressed and busy, and
// the cook action to run on a tap.
LoadingButton {
    id: root
    property var store: null
    property bool isEditingProducts: false
    property bool isCookPressed: false
    property bool busy: false
    property var cookAction: null

    CookButtonFace {
        id: face
        store: root.store
        isEditingProducts: root.isEditingProducts
        isCookPressed: root.isCookPressed
        busy: root.busy
    }

    objectName: "cookButton"
    // An ended order (a refused edit may show it so) has no step to offer.
    visible: face.offersStep
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    text: qsTr(face.label)
    buttonColor: face.buttonColor
    isDisabled: face.isDisabled
    isLoading: face.isLoading
    pressAction: () => { if (root.cookAction) root.cookAction(); }
}
