import QtQuick
import Quorvel

// The connectivity banner: red while offline, green once online again.
Rectangle {
    id: banner
    property bool shown: false
    property bool offline: false

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Behavior on color { ColorAnimation { duration: 200 } }

    radius: 5
    color: offline ? AppTheme.colorScheme.red : AppTheme.colorScheme.green
    width: row.implicitWidth + 2 * 67
    height: row.implicitHeight + 2 * 12

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 16
        Image {
            visible: banner.offline
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/assets/icons/connection.png"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: banner.offline ? qsTr("errors.noConnection") : qsTr("errors.connected")
            textFormat: Text.PlainText
            font.family: "Roboto"
            font.pixelSize: 16
            font.weight: Font.Bold
            color: "white"
        }
    }
}
