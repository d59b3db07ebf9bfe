import QtQuick
import Quorvel

// The action bar: the drawer button (while the drawer setting is on) at the start, operations
// and closing at the end.
Item {
    id: root
    objectName: "shiftActions"
    property ShiftPageState shiftState
    property Item context

    implicitHeight: 48

    Component {
        id: transactionsComponent
        TransactionsPage {}
    }
    Component {
        id: closeComponent
        CashdeskCloseDialog {}
    }

    // A message that sends staff to the cash operations leaves the way there free.
    KeptClearOfToasts { target: operationsButton }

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
            pressAction: () => UiUtils.showCustomGeneralDialog(transactionsComponent, root.context, false, {})
        }
        LoadingButton {
            objectName: "closeCashDeskButton"
            text: qsTr("cashdesk.closeCashDesk")
            buttonColor: "RED"
            pressAction: () => {
                const model = root.shiftState.closeDialog();
                UiUtils.showCustomGeneralDialog(closeComponent, root.context, false, { model: model })
                    .then(() => model.markClosed());
            }
        }
    }
}
