import QtQuick
import QtQuick.Layouts
import Quorvel

// The print settings of the shown printer: kitchen receipts, customer receipts and the cash
// drawer. Each switch is stored at once.
ColumnLayout {
    id: root
    required property PrinterPageState pageState
    property var printer: null
    spacing: 0

    SwitchRow {
        objectName: "kitchenSetting"
        Layout.fillWidth: true
        title: qsTr("keywords.kitchen")
        checked: root.printer ? root.printer.printKitchen : false
        onToggled: value => root.pageState.onChangePrinterKitchenSetting(value)
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.styles.dividerColor }
    SwitchRow {
        objectName: "customerSetting"
        Layout.fillWidth: true
        title: qsTr("dataTable.customer")
        checked: root.printer ? root.printer.printCustomer : false
        onToggled: value => root.pageState.onChangePrinterCustomerSetting(value)
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.styles.dividerColor }
    SwitchRow {
        objectName: "drawerSetting"
        Layout.fillWidth: true
        title: qsTr("keywords.drawer")
        checked: root.printer ? root.printer.openDrawer : false
        onToggled: value => root.pageState.onChangePrinterDrawerSetting(value)
    }
}
