import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The buttons under the counting: cancel and open when opening; the final-report switch,
// close shift and close cash desk when closing.
Column {
    id: root
    property CashDeskDialogModel model
    signal cancel

    spacing: 12

    Row {
        anchors.right: parent.right
        spacing: 12
        visible: root.model.isClosingMode
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("cashdesk.printFinalReport")
        }
        ThemedSwitch {
            objectName: "finalReportSwitch"
            anchors.verticalCenter: parent.verticalCenter
            checked: root.model.isPrintFinalReport
            onToggled: root.model.setFinalPrint(checked)
        }
    }

    Row {
        anchors.right: parent.right
        spacing: 12
        visible: !root.model.isClosingMode
        LoadingButton {
            objectName: "cancelButton"
            width: 160
            text: qsTr("keywords.cancel")
            buttonColor: "RED"
            isDisabled: root.model.isBusy
            pressAction: () => root.cancel()
        }
        LoadingButton {
            objectName: "submitButton"
            width: 160
            text: qsTr("keywords.open")
            isLoading: root.model.isBusy
            isDisabled: root.model.submitDisabled
            pressAction: () => root.model.submit()
        }
    }

    Row {
        anchors.right: parent.right
        spacing: 12
        visible: root.model.isClosingMode

        Item {
            implicitWidth: closeShiftButton.implicitWidth + 8
            implicitHeight: closeShiftButton.implicitHeight + 8
            Button {
                id: closeShiftButton
                objectName: "closeShiftButton"
                focusPolicy: Qt.NoFocus
                y: 8
                enabled: !root.model.isBusy && !root.model.isFooterBusy
                horizontalPadding: 20
                verticalPadding: 12
                onClicked: root.model.closeShift()
                contentItem: Text {
                    text: qsTr("cashdesk.closeShift")
                    font: Theme.buttonFont
                    color: Theme.colors.green
                    opacity: closeShiftButton.enabled ? 1 : 0.5
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 32
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.green
                    opacity: closeShiftButton.enabled ? 1 : 0.5
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: 16
                height: 16
                radius: 8
                color: Theme.colors.green
                Text {
                    anchors.centerIn: parent
                    text: "!"
                    color: Theme.textOn(parent.color)
                    font.pixelSize: 11
                    font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: hint.visible = !hint.visible
                }
                ToolTip {
                    id: hint
                    text: qsTr("cashdesk.byClosing")
                    timeout: 4000
                }
            }
        }

        LoadingButton {
            objectName: "closeCashboxButton"
            anchors.bottom: parent.bottom
            text: qsTr("cashdesk.closeCashbox")
            isLoading: root.model.isBusy
            isDisabled: root.model.submitDisabled
            pressAction: () => root.model.submit()
        }
    }
}
