import QtQuick
import Quorvel

// The hint under the typed amount.
Column {
    spacing: 12
    AssetImage {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160
        height: 120
        asset: "assets/icons/chashdesk_open.png"
    }
    StyledText {
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("cashdesk.openCashboxText")
        color: Theme.colors.lightColor
    }
}
