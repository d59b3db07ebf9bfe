import QtQuick
import QtQuick.Layouts
import Quorvel

// The dialog that opens this device's cash desk with a counted or typed opening balance.
Rectangle {
    id: root
    objectName: "cashDeskDialog"
    property var dialog: null
    property CashDeskDialogModel model
    // Read by the dialog layer: no closing by a tap outside while the request runs.
    readonly property bool busy: model ? model.isBusy : false

    implicitWidth: 636
    implicitHeight: Math.min(687, layout.implicitHeight + 48)
    Behavior on implicitHeight { NumberAnimation { duration: 300 } }
    radius: 24
    color: Theme.styles.dialogBackground
    enabled: !model.isBusy

    function close() {
        if (dialog)
            dialog.finish(undefined);
    }

    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            StyledText {
                Layout.fillWidth: true
                text: qsTr("cashdesk.openCashDesk")
                textStyle: Theme.text.titleLarge
            }
            InputModeButton {
                counting: root.model.counting
            }
        }

        CountingViews {
            Layout.fillWidth: true
            Layout.fillHeight: true
            counting: root.model.counting
            entityName: root.model.entityName
            isFinanceBlurred: root.model.isFinanceBlurred
        }

        CashdeskDialogFooter {
            Layout.fillWidth: true
            model: root.model
            onCancel: root.close()
        }
    }
}
