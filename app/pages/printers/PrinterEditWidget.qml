import QtQuick
import QtQuick.Layouts
import Quorvel

// The edit panel of the selected printer: its saved name with the delete menu, its picture, the
// name, address and port fields, the connect button and the print-settings and stations tabs.
// While it is shown the store validates every edit and reloads the fields when another printer
// takes the selected place.
Flickable {
    id: root
    objectName: "printerEditWidget"
    required property PrinterPageState pageState
    readonly property var printer: pageState.printerModel
    readonly property bool usb: printer ? printer.isUsb : false
    // 0: print settings, 1: stations.
    property int currentTab: 0

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Component.onCompleted: pageState.setupReactions()
    Component.onDestruction: pageState.dispose()

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            StyledText {
                objectName: "editTitle"
                Layout.fillWidth: true
                text: root.printer ? root.printer.printerName : ""
                textStyle: Theme.text.titleLarge
                elide: Text.ElideRight
            }
            PopupButton {
                id: actions
                objectName: "printerActions"
                panelSize: Qt.size(180, 56)
                AssetImage {
                    width: 32
                    height: 32
                    asset: "assets/icons/actions.png"
                }
                content: Item {
                    MouseArea {
                        objectName: "deletePrinter"
                        anchors.fill: parent
                        onClicked: {
                            actions.closeWithValue(true);
                            root.pageState.removePrinter(root.pageState.selectedPrinterIndex);
                        }
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        spacing: 8
                        AssetImage {
                            width: 20
                            height: 20
                            asset: "assets/icons/Delete-two-tone.png"
                            tinted: true
                            tint: Theme.colors.red
                        }
                        StyledText {
                            text: qsTr("keywords.delete")
                            textStyle: Theme.text.bodyLarge
                            color: Theme.colors.red
                        }
                    }
                }
            }
        }

        AssetImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 100
            Layout.preferredWidth: 100
            asset: root.usb ? "assets/icons/print_usb.png" : "assets/icons/printer.png"
        }

        CustomTextField {
            objectName: "printerNameField"
            Layout.fillWidth: true
            label: qsTr("printerPage.printerName")
            text: root.pageState.deviceNameText
            errorText: root.pageState.deviceErrorNameText
            readOnly: root.usb
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: value => root.pageState.deviceNameText = value
        }
        CustomTextField {
            objectName: "printerIpField"
            Layout.fillWidth: true
            label: root.usb ? "Product Id" : "IP"
            text: root.pageState.ipText
            errorText: root.pageState.ipErrorText
            readOnly: root.usb
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: value => root.pageState.ipText = value
        }
        CustomTextField {
            objectName: "printerPortField"
            Layout.fillWidth: true
            label: root.usb ? "Vendor Id" : "Port"
            text: root.pageState.portText
            errorText: root.pageState.portErrorText
            readOnly: root.usb
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: value => root.pageState.portText = value
        }

        LoadingButton {
            objectName: "connectButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            readonly property bool connected: root.pageState.isConnectedPrinter
            text: connected ? qsTr("printerPage.disconnect")
                            : root.usb ? qsTr("printerPage.connect") : qsTr("printerPage.saveAndConnect")
            buttonColor: connected ? "RED" : "GREEN"
            isDisabled: !root.pageState.isValid
            pressAction: () => connected ? root.pageState.disconnect() : root.pageState.connectPrinterAndSave()
        }

        Rectangle {
            id: tabBar
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 8
            color: Theme.withOpacity(Theme.colors.surface1, root.pageState.stationsSelectable ? 1 : 0.5)
            Row {
                anchors.fill: parent
                Repeater {
                    model: ["Print settings", "Stations"]
                    delegate: Item {
                        required property string modelData
                        required property int index
                        objectName: "tab_" + index
                        width: tabBar.width / 2
                        height: tabBar.height
                        readonly property bool current: index === root.currentTab
                        // The current tab is covered by the indicator, as wide as the tab.
                        Rectangle {
                            visible: parent.current
                            anchors.fill: parent
                            radius: tabBar.radius
                            color: Theme.styles.tabIndicator
                        }
                        StyledText {
                            anchors.centerIn: parent
                            text: qsTr(parent.modelData)
                            textStyle: Theme.text.titleSmall
                            color: parent.current ? Theme.styles.tabLabelSelected : Theme.styles.tabLabelUnselected
                            opacity: parent.current || root.pageState.stationsSelectable ? 1 : 0.1
                        }
                        MouseArea {
                            anchors.fill: parent
                            // An unselectable stations tab sends the bar back to the print settings.
                            onClicked: root.currentTab = parent.index === 1 && !root.pageState.stationsSelectable
                                       ? 0 : parent.index
                        }
                    }
                }
            }
        }

        PrintersWidget {
            Layout.fillWidth: true
            visible: root.currentTab === 0
            pageState: root.pageState
            printer: root.printer
        }
        StationWidget {
            Layout.fillWidth: true
            visible: root.currentTab === 1 && root.pageState.stationsSelectable
            pageState: root.pageState
            printer: root.printer
        }
    }
}
