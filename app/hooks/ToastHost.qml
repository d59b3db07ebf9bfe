import QtQuick
import QtQuick.Controls
import Quorvel

// Draws the one toast: it slides in from beyond the right edge (700 ms) and
// out again (200 ms), both eased. The toast is a popup of its own, stacked
// above every dialog, sheet and drawer, and only as large as its text, so the
// screen beside it stays usable and a tap on it never reaches the dialog below.
Item {
    id: host
    property real offset: -width
    // Where the toast's top goes: under the 80-px app bars, the toast never hides a toolbar
    // button nor puts its close cross where one is; lower still while something shows there.
    property real toastY: 88
    readonly property alias popup: body
    // Set by the first toast; its content stays made from then on.
    property bool used: false

    Popup {
        id: body
        objectName: "toastPopup"
        visible: Toast.visible
        z: 1000000
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 12
        y: host.toastY
        x: host.width - width - host.offset
        width: Math.min(content.implicitWidth + 24, host.width * 0.7)
        height: content.implicitHeight + 24
        background: Rectangle {
            color: Toast.backgroundColor
            radius: 12
            // Square right corners.
            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }
            // Takes the taps on the toast: left to the overlay, a tap here
            // would count as a tap outside the dialog below and close it.
            MouseArea {
                anchors.fill: parent
            }
        }

        // Made with the first toast: the start-up does not lay out and load a toast it does not
        // show (its close mark comes from a fallback font).
        contentItem: Loader {
            id: content
            active: host.used || Toast.visible
            sourceComponent: toastContent
        }
    }

    Component {
        id: toastContent
        Row {
            spacing: 16
            Rectangle {
                width: 48
                height: 48
                color: "transparent"
                Rectangle {
                    anchors.centerIn: parent
                    width: 42
                    height: 42
                    radius: 50
                    color: "white"
                    Image {
                        anchors.centerIn: parent
                        source: Toast.icon
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    objectName: "toastText"
                    width: Math.min(implicitWidth, host.width * 0.7 - 24 - 48 - 32 - 40
                                    - (actionButton.visible ? actionButton.width + 16 : 0))
                    text: Toast.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Roboto"
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    // Dark on the yellow of a warning and on the dark theme's lighter fills.
                    color: Theme.textOn(Toast.backgroundColor)
                }
                // More messages wait behind this one: each comes once this one is closed.
                Text {
                    objectName: "toastWaiting"
                    visible: Toast.waiting > 0
                    text: qsTr("toastMessage.moreWaiting").replace("{}", Toast.waiting)
                    textFormat: Text.PlainText
                    font.family: "Roboto"
                    font.pixelSize: 14
                    color: Theme.textOn(Toast.backgroundColor)
                }
            }
            Rectangle {
                id: actionButton
                objectName: "toastAction"
                visible: Toast.actionLabel !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(actionText.implicitWidth + 24, 260)
                height: Math.max(44, actionText.implicitHeight + 16)
                radius: 8
                // Outlined in the text's colour: it reads on every toast colour as the text does.
                color: "transparent"
                border.width: 2
                border.color: Theme.textOn(Toast.backgroundColor)
                Text {
                    id: actionText
                    anchors.centerIn: parent
                    width: parent.width - 24
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Toast.actionLabel
                    textFormat: Text.PlainText
                    font.family: "Roboto"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.textOn(Toast.backgroundColor)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: Toast.runAction()
                }
            }
            Item {
                objectName: "toastClose"
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                Text {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: Theme.textOn(Toast.backgroundColor)
                    font.pixelSize: 20
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: Toast.close()
                }
            }
        }
    }

    NumberAnimation {
        id: slideIn
        target: host
        property: "offset"
        to: 0
        duration: 700
        easing.type: Easing.InOutQuad
    }
    NumberAnimation {
        id: slideOut
        target: host
        property: "offset"
        to: -host.width
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: Toast.slideOutFinished()
    }

    Connections {
        target: Toast
        function onShown() {
            host.used = true
            slideOut.stop()
            host.offset = -host.width
            slideIn.restart()
        }
        function onSlideOutStarted() {
            slideIn.stop()
            slideOut.restart()
        }
    }
}
