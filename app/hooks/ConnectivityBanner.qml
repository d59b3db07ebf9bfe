import QtQuick
import QtQuick.Controls
import Quorvel

// The connectivity banner: red while offline, green once online again; it names the server when
// only the backend stopped answering. A popup of its own, stacked above every dialog and its scrim
// (and below the toast), so that it shows whatever is open; only as large as its text, so the
// screen beside it stays usable. It takes no tap: the popup itself has no area, the banner is
// drawn beside it, so a tap on the banner reaches the field or button under it.
Item {
    id: banner
    property bool shown: false
    property bool offline: false
    // The device is online and only the backend went silent (or answers again).
    property bool byServer: false
    readonly property alias popup: layer
    readonly property alias body: body

    implicitWidth: body.width
    implicitHeight: body.height

    Popup {
        id: layer
        objectName: "connectivityBannerPopup"
        visible: body.opacity > 0
        z: 999999
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 0
        width: 0
        height: 0
        background: null

        contentItem: Item {
            Rectangle {
                id: body
                objectName: "connectivityBannerBody"
                opacity: banner.shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Behavior on color { ColorAnimation { duration: 200 } }

                radius: 5
                color: banner.offline ? AppTheme.colorScheme.red : AppTheme.colorScheme.green
                width: row.implicitWidth + 2 * 67
                height: row.implicitHeight + 2 * 12

                // Made while the banner shows: the first screen lays out no text it does not show.
                Loader {
                    id: row
                    anchors.centerIn: parent
                    active: layer.visible
                    sourceComponent: rowComponent
                }
            }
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
