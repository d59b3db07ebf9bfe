import QtQuick
import Quorvel

// The connectivity banner: red while offline, green once online again; it names the server when
// only the backend stopped answering. It shows in the message band, beside the message, where it
// covers nothing: dialogs and their dims lie below the band.
Item {
    id: banner
    property bool shown: false
    property bool offline: false
    // The device is online and only the backend went silent (or answers again).
    property bool byServer: false
    readonly property alias body: body

    visible: body.opacity > 0
    implicitWidth: body.width
    implicitHeight: body.height
    width: visible ? body.width : 0
    height: body.height

    Rectangle {
        id: body
        objectName: "connectivityBannerBody"
        opacity: banner.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on color { ColorAnimation { duration: 200 } }

        radius: 5
        color: banner.offline ? AppTheme.colorScheme.red : AppTheme.colorScheme.green
        width: row.implicitWidth + 2 * 24
        height: 48

        // Made while the banner shows: the first screen lays out no text it does not show.
        Loader {
            id: row
            anchors.centerIn: parent
            active: banner.visible
            sourceComponent: rowComponent
        }
    }

    Component {
        id: rowComponent
        Row {
            spacing: 16
            // In the label's colour: white where it reads on the red, dark where it does not.
            // Tinted only while it shows, so that the start-up does not load the effects for
            // a banner that is hidden.
            AssetImage {
                visible: banner.offline
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/icons/connection.png"
                tinted: banner.offline
                tint: Theme.textOn(body.color)
            }
            Text {
                objectName: "connectivityBannerText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 420)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: banner.byServer ? (banner.offline ? qsTr("errors.serverSilent") : qsTr("errors.serverAnswers"))
                                      : (banner.offline ? qsTr("errors.noConnection") : qsTr("errors.connected"))
                textFormat: Text.PlainText
                font.family: "Roboto"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.textOn(body.color)
            }
        }
    }
}
