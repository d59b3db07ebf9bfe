import QtQuick
import QtQuick.Layouts
import Quorvel

// The search page of the add-printer dialog: the printers found on the local network, one of
// which can be picked and copied into the form.
ColumnLayout {
    id: root
    required property PrinterDialogState dialogState
    required property LoadingState loading
    spacing: 16

    Item {
        Layout.fillWidth: true
        implicitHeight: title.implicitHeight
        StyledText {
            id: title
            anchors.centerIn: parent
            text: qsTr("printerPage.searchForPrinter")
            textStyle: Theme.text.headlineSmall
        }
        Rectangle {
            objectName: "refreshSearch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: Theme.colors.surface1
            AssetImage {
                anchors.centerIn: parent
                width: 18
                height: 18
                asset: "assets/icons/refresh.png"
                tinted: true
                tint: Theme.colors.green
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (root.loading.isLoading)
                        return;
                    root.loading.startLoading();
                    root.dialogState.refresh();
                    root.loading.stopLoading();
                }
            }
        }
    }

    ListView {
        id: results
        objectName: "foundPrinters"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 8
        visible: count > 0
        model: root.dialogState.foundPrinters
        delegate: SearchedPrinterWidget {
            required property var modelData
            required property int index
            objectName: "foundPrinter_" + index
            width: results.width
            name: modelData.printerName
            address: modelData.ipAddressOrProductId
            selected: index === root.dialogState.selectedPrinterIndex
            onTapped: root.dialogState.selectedPrinterIndex = index
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: results.count === 0
        spacing: 12
        Item { Layout.fillHeight: true }
        AssetImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 80
            Layout.preferredHeight: 80
            asset: "assets/icons/grey_printer.png"
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("printerPage.cantFindPrinters")
            textStyle: Theme.text.titleMedium
            font.weight: Font.Bold
        }
        Item { Layout.fillHeight: true }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        LoadingButton {
            objectName: "searchBack"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonColor: "RED"
            text: qsTr("keywords.back")
            isDisabled: root.loading.isLoading
            pressAction: () => root.dialogState.back()
        }
        LoadingButton {
            objectName: "searchSelect"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: qsTr("keywords.select")
            isLoading: root.loading.isLoading
            isDisabled: !root.dialogState.hasSelectedPrinter || root.loading.isLoading
            pressAction: () => root.dialogState.selectPrinter()
        }
    }
}
