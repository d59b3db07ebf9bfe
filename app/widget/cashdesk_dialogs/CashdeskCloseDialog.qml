import QtQuick
import QtQuick.Layouts
import Quorvel

// The side sheet that closes this user's cash desk, or the whole shift, with a counted or
// typed closing balance against the desk's expected cash.
Item {
    id: root
    objectName: "cashdeskCloseDialog"
    property var dialog: null
    property CashDeskDialogModel model
    // Read by the dialog layer: no closing by a tap outside while the request runs.
    readonly property bool busy: model ? model.isBusy : false

    function close() {
        if (dialog)
            dialog.finish(undefined);
    }

    Connections {
        target: root.model
        function onCloseRequested() { root.close() }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!root.busy)
                root.close();
        }
    }

    Rectangle {
        id: panel
        objectName: "closePanel"
        x: root.width * 0.4
        y: 81
        width: root.width - x
        height: root.height - y
        radius: 24
        color: Theme.colors.background
        enabled: !root.model.isBusy
        // Only the top-left corner is rounded.
        Rectangle {
            anchors.right: parent.right
            width: parent.width - parent.radius
            height: parent.height
            color: parent.color
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height - parent.radius
            color: parent.color
        }

        MouseArea {
            anchors.fill: parent
            onClicked: UiUtils.hideKeyboard()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("keywords.close")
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

    CustomCloseButton {
        x: panel.x - width
        y: 36
        tapAction: () => root.close()
    }
}
