import QtQuick
import QtQuick.Layouts
import Quorvel

// The frame of the manual keypads: title, display, numeric keypad, cancel and confirm. Cancel
// closes without a result; confirm runs confirmAction while canConfirm holds.
Rectangle {
    id: root
    property var dialog: null
    property string title
    property string displayText
    property var keyAction: null
    property var confirmAction: null
    property bool canConfirm: true

    implicitWidth: Math.min(400, column.implicitWidth + 48)
    implicitHeight: column.implicitHeight + 48
    radius: 24
    color: Theme.colors.background

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        StyledText {
            objectName: "manualInputTitle"
            Layout.fillWidth: true
            Layout.maximumWidth: 352
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: root.title
            textStyle: Theme.text.titleLarge
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 280
            Layout.preferredHeight: 56
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            StyledText {
                objectName: "manualInputDisplay"
                anchors.centerIn: parent
                text: root.displayText
                textStyle: Theme.text.headlineSmall
                font.bold: true
            }
        }
        PinButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 280
            Layout.preferredHeight: implicitHeight
            leftInset: 0
            rightInset: 0
            keyAction: root.keyAction
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            LoadingButton {
                objectName: "manualInputCancel"
                Layout.fillWidth: true
                text: qsTr("keywords.cancel")
                buttonColor: "RED"
                pressAction: () => root.dialog && root.dialog.finish(undefined)
            }
            LoadingButton {
                objectName: "manualInputReady"
                Layout.fillWidth: true
                text: qsTr("keywords.ready")
                isDisabled: !root.canConfirm
                pressAction: () => root.confirmAction && root.confirmAction()
            }
        }
    }
}
