import QtQuick
import QtQuick.Layouts
import Quorvel

// The confirmation that starts a new shift when the server will not open a desk in the current
// one. Once the shift has started, every cash-desk dialog closes.
Rectangle {
    id: root
    objectName: "openNewShift"
    property var dialog: null
    property NewShiftDialogModel model
    // Read by the dialog layer: no closing by a tap outside while the request runs.
    readonly property bool busy: model ? model.isBusy : false
    // Answered with Back or Open only: a tap beside it (a keyboard closing, a hand on the screen)
    // would close it without a word, and the desk would stay closed.
    readonly property bool closesByItsButtons: true

    implicitWidth: 462
    implicitHeight: layout.implicitHeight + 48
    radius: 24
    color: Theme.styles.dialogBackground

    Connections {
        target: root.model
        function onShiftStarted() {
            for (const d of UiUtils.openDialogs.slice())
                d.finish(undefined);
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24
        enabled: !root.model.isBusy

        StyledText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            LoadingButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("keywords.back")
                buttonColor: "RED"
                isDisabled: root.model.isBusy
                pressAction: () => { if (root.dialog) root.dialog.finish(undefined) }
            }
            LoadingButton {
                objectName: "newShiftOpenButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("keywords.open")
                isLoading: root.model.isBusy
                pressAction: () => root.model.open()
            }
        }
    }
}
