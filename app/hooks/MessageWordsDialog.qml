import QtQuick
import QtQuick.Controls
import Quorvel

// The whole text of the message in the band, when two lines do not hold it; it follows that
// message (a language switch words it again) and keeps its words once it goes or another message
// takes the band, until staff close it.
Rectangle {
    id: root
    objectName: "messageWordsDialog"
    property var dialog: null
    property string words: Toast.message
    // The message it was opened for.
    property int serial: -1
    Component.onCompleted: serial = Toast.serial

    Connections {
        target: Toast
        function onChanged() {
            if (Toast.visible && !Toast.slidingOut && Toast.serial === root.serial)
                root.words = Toast.message;
        }
    }

    implicitWidth: 640
    implicitHeight: Math.min(text.implicitHeight, 400) + 48 + 40 + 24
    radius: 24
    color: Theme.colors.background

    CustomCloseButton {
        objectName: "messageWordsClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        width: 48
        height: 48
        tapAction: () => root.dialog.finish(undefined)
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: 72
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        anchors.bottomMargin: 40
        contentHeight: text.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Text {
            id: text
            objectName: "messageWordsText"
            width: parent.width
            text: root.words
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Roboto"
            font.pixelSize: 18
            color: Theme.colors.textColor
        }
    }
}
