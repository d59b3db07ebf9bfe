import QtQuick
import QtQuick.Layouts
import Quorvel

// The kitchen stations of the shown printer, in the printer's order, each switched on or off at
// once.
ColumnLayout {
    id: root
    required property PrinterPageState pageState
    property var printer: null
    spacing: 0

    Repeater {
        model: root.printer ? root.printer.stations : []
        delegate: ColumnLayout {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            SwitchRow {
                objectName: "stationSetting_" + parent.index
                Layout.fillWidth: true
                title: parent.modelData.name
                checked: parent.modelData.isActive
                onToggled: value => root.pageState.onChangePrinterStationSetting(parent.index, value)
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.styles.dividerColor }
        }
    }
}
