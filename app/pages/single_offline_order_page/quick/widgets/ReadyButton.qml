import QtQuick
import Quorvel

// The main button of the quick receipt: "ready" while the order is composed, "back" on a saved
// unpaid order (its lines open for editing), else the order's next step. Its press runs the
// store's ready road; it takes no tap without lines or while the store is busy.
LoadingButton {
    id: root
    property QuickOrderPageState page: null
    readonly property QuickOrderState store: page ? page.store : null

    objectName: "readyButton"
    visible: root.store === null || root.store.offersStep
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    text: root.store ? qsTr(root.store.readyLabel) : ""
    buttonColor: root.store ? root.store.readyColor : "GREEN"
    isDisabled: root.store === null || !root.store.hasLines || root.store.loadingState.isLoading
    isLoading: root.page !== null && root.page.readyShowsSpinner
    pressAction: () => root.store.pressReady()
}
