import QtQuick
import Quorvel

// The cash-desk picture in a round, lightly tinted badge.
Rectangle {
    implicitWidth: 56
    implicitHeight: 56
    radius: width / 2
    color: Theme.withOpacity(Theme.colors.primary, 0.15)
    AssetImage {
        anchors.centerIn: parent
        width: 28
        height: 28
        asset: "assets/icons/Cashdesk_icon.png"
    }
}
