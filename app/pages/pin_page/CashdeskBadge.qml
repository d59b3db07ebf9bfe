import QtQuick
import Quorvel

// The cash-desk icon in a circular badge, in front of an employee's name.
Rectangle {
    implicitWidth: 36
    implicitHeight: 36
    radius: width / 2
    color: Theme.colors.lightBackground
    AssetImage {
        anchors.centerIn: parent
        width: 20
        height: 20
        asset: "assets/icons/cashdesk_yellow.png"
    }
}
