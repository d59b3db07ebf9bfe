import QtQuick
import QtQuick.Layouts
import Quorvel

// One saved printer: icon, name and connection marker over its address and port (product and
// vendor id for a USB printer). A selected row has a bar at its left edge.
Rectangle {
    id: root
    property string name
    property string address
    property string port
    property bool usb: false
    property bool connected: false
    property bool selected: false
    signal tapped

    implicitHeight: column.implicitHeight + 32
    color: selected ? Theme.colors.surface1 : "transparent"

    Rectangle {
        visible: root.selected
        width: 4
        height: parent.height
        color: root.usb ? PrinterColors.usbSelection : PrinterColors.lanSelection
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 20
        anchors.rightMargin: 16
        spacing: 8

        RowLayout {
            spacing: 12
            PrinterIcon {
                connected: root.connected
                usb: root.usb
            }
            StyledText {
                Layout.fillWidth: true
                text: root.name
                textStyle: Theme.text.titleMedium
                elide: Text.ElideRight
            }
            ConnectedStatusWidget {
                visible: root.connected
            }
        }
        RowLayout {
            spacing: 8
            StyledText {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: (root.usb ? "Product Id: " : "IP: ") + root.address
                textStyle: Theme.text.bodyMedium
                elide: Text.ElideRight
            }
            StyledText {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: (root.usb ? "Vendor Id: " : "Port: ") + root.port
                textStyle: Theme.text.bodyMedium
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.styles.dividerColor
    }
}
