import QtQuick
import Quorvel

// The action bar: the drawer button (while the drawer setting is on) at the start, operations
// and closing at the end.
Item {
    id: root
    objectName: "shiftActions"
    property ShiftPageState shiftState
    property Item context
    // The sheets, made by the page: this bar goes as soon as the desk is closed, its sheet stays
    // until the closing has run.
    property Component transactionsComponent
    property Component closeComponent

    implicitHeight: 48

    LoadingButton {
        objectName: "openDrawerButton"
        visible: Stores.settings !== null && Stores.settings.drawerOpen
        text: qsTr("cashdesk.openCashDrawer")
        buttonColor: "YELLOW"
        pressAction: () => root.shiftState.openDrawer()
    }
    Row {
        anchors.right: parent.right
        spacing: 12
        LoadingButton {
            id: operationsButton
            objectName: "operationManagementButton"
            text: qsTr("shiftPage.operationManagement")
            pressAction: () => UiUtils.showCustomGeneralDialog(root.transactionsComponent, root.context, false, {})
        }
        LoadingButton {
            objectName: "closeCashDeskButton"
            text: qsTr("cashdesk.closeCashDesk")
            buttonColor: "RED"
            pressAction: () => {
                const model = root.shiftState.closeDialog();
                UiUtils.showCustomGeneralDialog(root.closeComponent, root.context, false, { model: model })
                    .then(() => model.markClosed());
            }
        }
    }
}
