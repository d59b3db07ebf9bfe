import QtQuick
import QtQuick.Controls
import Quorvel

// The connectivity banner: red while offline, green once online again. A popup of its own,
// stacked above every dialog and its scrim (and below the toast), so that it shows whatever is
// open; only as large as its text, so the screen beside it stays usable.
Item {
    id: banner
    property bool shown: false
    property bool offline: false
    readonly property alias popup: layer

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
        background: null

        contentItem: Rectangle {
            id: body
            opacity: banner.shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Behavior on color { ColorAnimation { duration: 200 } }

            radius: 5
            color: banner.offline ? AppTheme.colorScheme.red : AppTheme.colorScheme.green
            // Implicit, so that the popup takes the body's size and draws its fill.
            implicitWidth: row.implicitWidth + 2 * 67
            implicitHeight: row.implicitHeight + 2 * 12

            // Takes the taps on the banner: left to the overlay, a tap here would count as a tap
            // outside the dialog below and close it.
            MouseArea {
                anchors.fill: parent
            }

            // Made while the banner shows: the first screen lays out no text it does not show.
            Loader {
                id: row
                anchors.centerIn: parent
                active: layer.visible
                sourceComponent: rowComponent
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
                text: banner.offline ? qsTr("errors.noConnection") : qsTr("errors.connected")
                textFormat: Text.PlainText
                font.family: "Roboto"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.textOn(body.color)
            }
        }
    }
}
