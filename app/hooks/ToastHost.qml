import QtQuick
import Quorvel

// The message shown in the band along the window's top: its icon, its words (two lines at most;
// "More" opens the whole text), how many wait behind it, its button and its close. The band keeps
// its height whether a message shows or not, and its controls keep their places while the message
// shows: they are placed from the right edge, so the count going or the words changing never moves
// them. It fades in (200 ms) and out (200 ms) where it stands.
Item {
    id: host
    // 1 while the message shows at rest; the fades run it from and to 0.
    property real shownness: 0
    // At rest and readable: what a tap on the band meets is the message shown.
    readonly property bool opened: Toast.visible && !Toast.slidingOut && shownness === 1
    // Set by the first message; its content stays made from then on.
    property bool used: false
    readonly property Item contentItem: content.item
    property Component wordsDialog: null
    // The whole text is open: a second tap on More opens no second dialog.
    property bool wordsOpen: false

    function showWholeText() {
        if (wordsOpen)
            return;
        if (!wordsDialog)
            wordsDialog = Qt.createComponent(Qt.resolvedUrl("MessageWordsDialog.qml"));
        wordsOpen = true;
        UiUtils.open(wordsDialog, host, {}, true, false).then(() => host.wordsOpen = false);
    }

    Rectangle {
        objectName: "toastBackground"
        anchors.fill: parent
        visible: Toast.visible
        opacity: host.shownness
        color: Toast.backgroundColor
        // Takes the taps on the band's empty parts: nothing lies under it, so they meet nothing.
        MouseArea {
            anchors.fill: parent
        }
    }

    // Made with the first message: the start-up does not lay out and load a message it does not
    // show (its close mark comes from a fallback font).
    Loader {
        id: content
        anchors.fill: parent
        visible: Toast.visible
        opacity: host.shownness
        active: host.used || Toast.visible
        sourceComponent: toastContent
    }

    Component {
        id: toastContent
        Item {
            readonly property color ink: Theme.textOn(Toast.backgroundColor)

            Rectangle {
                id: icon
                x: 12
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                radius: 20
                color: "white"
                Image {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    fillMode: Image.PreserveAspectFit
                    source: Toast.icon
                }
            }
            // "More" has its place before the button whether it shows or not, and the count its
            // place before "More": neither moves when the other comes or goes.
            // Where the words end beside "More" (and the count), and where they end without it.
            readonly property real wordsEnd: waiting.visible ? waiting.x - 12 : more.x - 12
            readonly property real wholeEnd: waiting.visible ? waiting.x - 12 : action.x - 12
            // The words laid out in all the room they have: cut there, they need "More".
            Text {
                id: probe
                visible: false
                width: Math.max(0, parent.wholeEnd - (icon.x + icon.width + 12))
                text: Toast.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: message.font
            }
            Text {
                id: message
                objectName: "toastText"
                anchors.left: icon.right
                anchors.leftMargin: 12
                width: Math.max(0, (more.visible ? parent.wordsEnd : parent.wholeEnd) - x)
                anchors.verticalCenter: parent.verticalCenter
                text: Toast.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: "Roboto"
                font.pixelSize: 16
                font.weight: Font.Bold
                // Dark on the yellow of a warning and on the dark theme's lighter fills.
                color: parent.ink
            }
            // The words do not fit two lines: the whole text opens in a dialog.
            Rectangle {
                id: more
                objectName: "toastMore"
                anchors.right: action.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: probe.truncated
                width: moreText.implicitWidth + 24
                height: 44
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: parent.ink
                Text {
                    id: moreText
                    anchors.centerIn: parent
                    text: qsTr("keywords.more")
                    textFormat: Text.PlainText
                    font.family: "Roboto"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: parent.border.color
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: host.showWholeText()
                }
            }
            // More messages wait behind this one: each comes once this one is closed.
            Text {
                id: waiting
                objectName: "toastWaiting"
                anchors.right: more.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 170)
                visible: Toast.waiting > 0
                text: qsTr("toastMessage.moreWaiting").replace("{}", Toast.waiting)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: "Roboto"
                font.pixelSize: 14
                color: parent.ink
            }
            // The button a lasting message offers, or nothing: placed against the close.
            Item {
                id: action
                anchors.right: close.left
                anchors.rightMargin: visible ? 12 : 0
                anchors.verticalCenter: parent.verticalCenter
                visible: Toast.actionLabel !== ""
                width: visible ? Math.min(actionText.implicitWidth + 24, 320) : 0
                height: 48
                Rectangle {
                    objectName: "toastAction"
                    anchors.fill: parent
                    visible: parent.visible
                    radius: 8
                    // Outlined in the text's colour: it reads on every message colour as the text does.
                    color: "transparent"
                    border.width: 2
                    border.color: parent.parent.ink
                    Text {
                        id: actionText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, 320 - 24)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: Toast.actionLabel
                        textFormat: Text.PlainText
                        font.family: "Roboto"
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: parent.border.color
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: Toast.runAction()
                    }
                }
            }
            Item {
                id: close
                objectName: "toastClose"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                Text {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: parent.parent.ink
                    font.pixelSize: 20
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: Toast.closePressed()
                }
            }
        }
    }

    NumberAnimation {
        id: fadeIn
        target: host
        property: "shownness"
        to: 1
        duration: 200
        easing.type: Easing.InOutQuad
    }
    NumberAnimation {
        id: fadeOut
        target: host
        property: "shownness"
        to: 0
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: Toast.slideOutFinished()
    }

    Connections {
        target: Toast
        function onShown() {
            host.used = true
            fadeOut.stop()
            host.shownness = 0
            fadeIn.restart()
        }
        function onSlideOutStarted() {
            fadeIn.stop()
            fadeOut.restart()
        }
    }
}
