import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The acting user's short name; tapping it logs out.
Item {
    id: root
    property var logoutAction: null
    property PinWidgetState pinWidgetState
    readonly property var auth: Stores.auth
    readonly property bool busy: (pinWidgetState && pinWidgetState.loadingState.isLoading) || !auth || !auth.hasCurrentUser

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: 12
        CashdeskBadge { anchors.verticalCenter: parent.verticalCenter }
        BusyIndicator {
            visible: root.busy
            running: visible
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 20
            implicitHeight: 20
            padding: 0
        }
        StyledText {
            visible: !root.busy
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 128)
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.auth ? root.auth.currentUserShortName : ""
            textStyle: Theme.text.titleMedium
        }
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            asset: "assets/icons/Logout-two-tone.png"
            tinted: true
            tint: Theme.errorBorder
        }
    }
    MouseArea {
        objectName: "logoutButton"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.logoutAction) root.logoutAction()
    }
}
