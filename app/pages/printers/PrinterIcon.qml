import QtQuick
import Quorvel

// A USB printer's icon, or a network printer's in colour or grey with its network badge.
Item {
    id: root
    property bool connected: false
    property bool usb: false

    implicitWidth: 36
    implicitHeight: 36

    AssetImage {
        anchors.fill: parent
        asset: root.usb ? "assets/icons/print_usb.png"
                        : root.connected ? "assets/icons/printer.png" : "assets/icons/grey_printer.png"
    }
    Rectangle {
        visible: !root.usb
        width: 16
        height: 16
        radius: 8
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -4
        anchors.bottomMargin: -4
        color: root.connected ? PrinterColors.connectedBadge : PrinterColors.inactiveBadge
        AssetImage {
            anchors.centerIn: parent
            width: 10
            height: 10
            asset: root.connected ? "assets/icons/lan.png" : "assets/icons/inactive_lan.png"
        }
    }
}
