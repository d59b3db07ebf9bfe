import QtQuick
import QtQuick.Layouts
import Quorvel

// Adds a network printer: a form for name, address and port, or the network search that fills
// it. Closes itself once the printer is added, or on cancel.
Rectangle {
    id: root
    objectName: "addNewPrinterDialog"
    property var dialog: null
    readonly property alias dialogState: dialogStore

    implicitWidth: 420
    implicitHeight: 500
    radius: 24
    color: Theme.styles.dialogBackground
    // Nothing takes a tap while a search is starting.
    enabled: !busy.isLoading

    function close() {
        if (root.dialog)
            root.dialog.finish(undefined);
        else
            UiUtils.maybePop();
    }

    PrinterDialogState {
        id: dialogStore
        printerState: Stores.printer
        onPrinterAdded: root.close()
        onAlreadySaved: toast.show(qsTr("toastMessage.youAreAlreadyConnected"), "ERROR")
    }
    LoadingState {
        id: busy
    }
    ToastController {
        id: toast
    }
    Component.onDestruction: dialogStore.dispose()

    // A tap outside a text field takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    ColumnLayout {
        id: form
        objectName: "printerForm"
        anchors.fill: parent
        anchors.margins: 32
        spacing: 16
        opacity: dialogStore.showSearchPage ? 0 : 1
        visible: opacity > 0
        // A page fading out takes no taps.
        enabled: !dialogStore.showSearchPage
        Behavior on opacity { NumberAnimation { duration: 300 } }

        StyledText {
            text: qsTr("printerPage.addPrinter")
            textStyle: Theme.text.headlineSmall
        }
        CustomTextField {
            objectName: "dialogNameField"
            Layout.fillWidth: true
            label: qsTr("printerPage.printerName")
            maxLength: 64
            text: dialogStore.deviceNameText
            errorText: dialogStore.deviceErrorNameText
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: value => dialogStore.deviceNameText = value
            onEditingComplete: ipField.inputItem.forceActiveFocus()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            CustomTextField {
                id: ipField
                objectName: "dialogIpField"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: "IP"
                maxLength: 64
                text: dialogStore.ipText
                errorText: dialogStore.ipErrorText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onChanged: value => dialogStore.ipText = value
                onEditingComplete: portField.inputItem.forceActiveFocus()
            }
            CustomTextField {
                id: portField
                objectName: "dialogPortField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Port"
                maxLength: 64
                text: dialogStore.portText
                errorText: dialogStore.portErrorText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onChanged: value => dialogStore.portText = value
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.styles.dividerColor }
            StyledText {
                text: "or"
                textStyle: Theme.text.bodyMedium
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.styles.dividerColor }
        }
        LoadingButton {
            objectName: "searchPrintersButton"
            Layout.fillWidth: true
            buttonColor: "TRANSPARENT"
            text: qsTr("printerPage.searchForPrinter")
            pressAction: () => {
                busy.startLoading();
                dialogStore.search();
                busy.stopLoading();
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            LoadingButton {
                objectName: "cancelAddPrinter"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonColor: "RED"
                text: qsTr("keywords.cancel")
                pressAction: () => root.close()
            }
            LoadingButton {
                objectName: "addPrinterConfirm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("keywords.add")
                isLoading: busy.isLoading
                isDisabled: !dialogStore.isValid
                pressAction: () => dialogStore.addPrinter()
            }
        }
    }

    SearchDialogWidget {
        objectName: "searchPage"
        anchors.fill: parent
        anchors.margins: 32
        dialogState: dialogStore
        loading: busy
        opacity: dialogStore.showSearchPage ? 1 : 0
        visible: opacity > 0
        enabled: dialogStore.showSearchPage
        Behavior on opacity { NumberAnimation { duration: 300 } }
    }
}
