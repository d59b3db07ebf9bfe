import QtQuick
import QtQuick.Layouts
import Quorvel

// The header buttons (add, and restore while USB printers are hidden) over one row per saved
// printer.
Item {
    id: root
    required property PrinterPageState pageState
    signal addPrinterRequested
    signal rowTapped

    RowLayout {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 12
        Item { Layout.fillWidth: !root.pageState.hasAnyDisabledPrinter }
        LoadingButton {
            objectName: "addPrinterButton"
            Layout.preferredWidth: (header.width - 12) / 2
            text: qsTr("printerPage.addPrinter")
            buttonColor: "BLUE"
            pressAction: () => root.addPrinterRequested()
        }
        LoadingButton {
            objectName: "restorePrintersButton"
            visible: root.pageState.hasAnyDisabledPrinter
            Layout.preferredWidth: (header.width - 12) / 2
            text: qsTr("printerPage.restore")
            buttonColor: "YELLOW"
            pressAction: () => root.pageState.restoreUsbPrinters()
        }
        Item { Layout.fillWidth: !root.pageState.hasAnyDisabledPrinter }
    }

    ListView {
        id: list
        objectName: "printersList"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.pageState.printers
        delegate: PrinterListItem {
            required property int index
            required property string printerName
            required property string ipAddressOrProductId
            required property string portOrVendorId
            required property bool isUsb
            required property bool isConnected
            objectName: "printerRow_" + index
            width: list.width
            name: printerName
            address: ipAddressOrProductId
            port: portOrVendorId
            usb: isUsb
            connected: isConnected
            selected: index === root.pageState.selectedPrinterIndex
            onTapped: {
                root.rowTapped();
                root.pageState.selectPrinter(index);
            }
        }
    }
}
