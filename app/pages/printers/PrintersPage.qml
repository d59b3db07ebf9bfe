import QtQuick
import Quorvel

// The printers section of the dashboard: the saved printers beside the edit panel of the selected
// one, covered by the empty state while no printer is saved.
Item {
    id: root
    objectName: "printersPage"

    function openAddPrinterDialog() {
        return UiUtils.open(addPrinterDialog, root, {}, true, false);
    }

    PrintersContentPage {
        id: content
        anchors.fill: parent
        onAddPrinterRequested: root.openAddPrinterDialog()
    }

    EmptyPritnersListWidget {
        anchors.fill: parent
        visible: content.pageState.printers.count === 0
        onAddPrinterRequested: root.openAddPrinterDialog()
    }

    Component {
        id: addPrinterDialog
        AddNewPrinterDialog {}
    }
}
