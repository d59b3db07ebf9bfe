import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The chosen employee's short name and a log-out button.
Row {
    id: root
    property var logoutAction: null
    property PinWidgetState pinWidgetState
    spacing: 12

    CashdeskBadge { anchors.verticalCenter: parent.verticalCenter }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, 128)
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.pinWidgetState ? root.pinWidgetState.selectedEmployeeShortName : ""
        textStyle: Theme.text.titleMedium
    }
    AssetImage {
        objectName: "logoutButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        asset: "assets/icons/Logout-two-tone.png"
        tinted: true
        tint: Theme.colors.textColor
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: if (root.logoutAction) root.logoutAction()
        }
    }
}
