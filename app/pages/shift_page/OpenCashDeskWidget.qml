import QtQuick
import Quorvel

// The card shown instead of content while this user's cash desk is closed.
Rectangle {
    id: root
    objectName: "openCashDeskWidget"
    property var openAction: null
    property bool canOpen: false
    property bool opening: false

    implicitWidth: 286
    implicitHeight: 197
    radius: 12
    color: Theme.colors.cardBackground

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 12
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("keywords.noAccess")
            textStyle: Theme.text.titleLarge
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("keywords.toOpen")
            color: Theme.colors.lightColor
        }
        LoadingButton {
            objectName: "openCashDeskButton"
            width: parent.width
            text: qsTr("keywords.openCashDesk")
            isDisabled: !root.canOpen
            isLoading: root.opening
            pressAction: () => root.openAction()
        }
    }
}
