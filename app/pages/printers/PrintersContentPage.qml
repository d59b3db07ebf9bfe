import QtQuick
import QtQuick.Layouts
import Quorvel

// The page store and the two halves of the page: the printers list and the edit panel of the
// selected printer (nothing while no printer is selected).
Rectangle {
    id: root
    readonly property alias pageState: store
    signal addPrinterRequested

    radius: 10
    color: Theme.colors.background
    clip: true

    PrinterPageState {
        id: store
        printerState: Stores.printer
        onConnectionResult: connected => connected
            ? toast.show(qsTr("toastMessage.successfullyConnected"), "WELL_DONE")
            : toast.show(qsTr("toastMessage.cantConnect"), "ERROR")
    }
    ToastController {
        id: toast
    }

    // A tap outside a text field takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        PrintersList {
            Layout.fillHeight: true
            Layout.preferredWidth: (root.width - 1) / 2
            pageState: store
            onAddPrinterRequested: root.addPrinterRequested()
            onRowTapped: root.forceActiveFocus()
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.styles.dividerColor
        }
        Loader {
            Layout.fillHeight: true
            Layout.preferredWidth: (root.width - 1) / 2
            active: store.hasPrinter
            sourceComponent: PrinterEditWidget {
                pageState: store
            }
        }
    }
}
