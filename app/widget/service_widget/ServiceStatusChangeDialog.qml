import QtQuick
import Quorvel

// Turns a platform's order intake on or off on the server; closes once the server agreed and
// stays open when it refused.
Rectangle {
    id: root
    property bool isWolt: false
    // The dialog layer, set by UiUtils.
    property var dialog: null
    readonly property var store: Stores.serviceStatus
    readonly property bool isActive: store ? (isWolt ? store.isWoltActive : store.isBoltActive) : false
    // Keeps the dialog open while the request runs.
    readonly property bool busy: store ? store.loadingState.isLoading : false
    objectName: "serviceStatusChangeDialog"

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 64
    radius: 24
    color: Theme.styles.dialogBackground

    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 24
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("dashboardPage.changeYourBolt").replace("{name}", root.isWolt ? "Wolt" : "Bolt")
            textStyle: Theme.text.titleLarge
        }
        LoadingButton {
            objectName: "serviceStatusSwitchButton"
            anchors.horizontalCenter: parent.horizontalCenter
            buttonSize: "MEDIUM"
            buttonColor: root.isActive ? "RED" : "GREEN"
            text: qsTr(root.isActive ? "orderType.offline" : "orderType.online")
            isLoading: root.busy
            pressAction: () => root.store.toggle(root.isWolt)
        }
    }
    Connections {
        target: root.store
        function onSwitched(isWolt) {
            if (isWolt === root.isWolt && root.dialog)
                root.dialog.finish(true);
        }
    }
}
