import QtQuick
import QtQuick.Controls
import Quorvel

// Draws the one toast: it slides in from beyond the right edge (700 ms) and
// out again (200 ms), both eased. The toast is a popup of its own, stacked
// above every dialog, sheet and drawer, and only as large as its text; it rests
// in the first corner (or beside the open card or sheet) that covers no open
// dialog's controls or menu, nor a control a screen keeps clear (KeptClearOfToasts),
// so a tap meant for them never lands on it. It shows how many messages wait
// behind it, and the button a lasting message offers.
Item {
    id: host
    property real offset: -width
    // Where the toast's top goes: under the 80-px app bars, the toast never hides a toolbar
    // button nor puts its close cross where one is; lower still while something shows there.
    property real toastY: 88
    // Popups the toast may lie over (the connectivity banner): never avoided.
    property var ignoredPopups: []
    readonly property alias popup: body
    // Set by the first toast; its content stays made from then on.
    property bool used: false
    // Where the toast rests: the first corner that covers no open dialog or menu.
    property real placedX: width - body.width
    property real placedY: toastY

    // The parts of an open popup that hold controls: a popup as large as the window (a dialog's
    // layer with its scrim) is looked into for the sheet or card it shows.
    function solidRects(item, depth) {
        if (!item || !item.visible || item.opacity === 0 || item.width <= 0 || item.height <= 0)
            return [];
        const r = item.mapToItem(host, 0, 0, item.width, item.height);
        const fillsWindow = r.width >= host.width * 0.9 && r.height >= host.height * 0.9;
        if (!fillsWindow)
            return [r];
        if (depth <= 0)
            return [];
        let rects = [];
        for (let i = 0; i < item.children.length; ++i)
            rects = rects.concat(solidRects(item.children[i], depth - 1));
        return rects;
    }

    function place() {
        const overlay = body.contentItem ? body.contentItem.parent : null;
        const layer = overlay ? overlay.parent : null;
        let avoid = [];
        if (layer) {
            for (let i = 0; i < layer.children.length; ++i) {
                const item = layer.children[i];
                if (item === overlay || host.ignoredPopups.indexOf(item) >= 0)
                    continue;
                avoid = avoid.concat(solidRects(item, 5));
            }
        }
        for (const kept of UiUtils.keptClear) {
            const t = kept.target;
            if (t && t.visible && t.width > 0 && t.height > 0)
                avoid.push(t.mapToItem(host, 0, 0, t.width, t.height));
        }
        const w = body.width, h = body.height, m = 8;
        // Its usual place first, then just below (or above) what it must not cover, then the
        // other corners.
        const candidates = [Qt.point(host.width - w, host.toastY)];
        for (const r of avoid) {
            candidates.push(Qt.point(host.width - w, Math.max(host.toastY, r.y + r.height + m)));
            candidates.push(Qt.point(host.width - w, r.y - h - m));
        }
        candidates.push(Qt.point(host.width - w, host.height - h - m),
                        Qt.point(m, host.toastY),
                        Qt.point(m, host.height - h - m));
        let best = candidates[0], bestOverlap = -1;
        for (const c of candidates) {
            if (c.y < 0 || c.y + h > host.height)
                continue;
            let overlap = 0;
            for (const r of avoid) {
                const ox = Math.max(0, Math.min(c.x + w, r.x + r.width) - Math.max(c.x, r.x));
                const oy = Math.max(0, Math.min(c.y + h, r.y + r.height) - Math.max(c.y, r.y));
                overlap += ox * oy;
            }
            if (bestOverlap < 0 || overlap < bestOverlap) {
                best = c;
                bestOverlap = overlap;
            }
            if (overlap === 0)
                break;
        }
        host.placedX = best.x;
        host.placedY = best.y;
    }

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
        y: host.placedY
        x: host.placedX - host.offset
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

    // A dialog or menu that opens or closes while the toast shows moves it clear.
    Connections {
        target: UiUtils
        function onOpenDialogsChanged() {
            if (Toast.visible)
                Qt.callLater(host.place)
        }
        function onKeptClearChanged() {
            if (Toast.visible)
                Qt.callLater(host.place)
        }
    }
    Connections {
        target: body.contentItem && body.contentItem.parent ? body.contentItem.parent.parent : null
        function onVisibleChildrenChanged() {
            if (Toast.visible)
                Qt.callLater(host.place)
        }
    }

    Connections {
        target: Toast
        function onShown() {
            host.used = true
            slideOut.stop()
            host.offset = -host.width
            Qt.callLater(host.place)
            slideIn.restart()
        }
        function onChanged() {
            if (Toast.visible)
                Qt.callLater(host.place)
        }
        function onSlideOutStarted() {
            slideIn.stop()
            slideOut.restart()
        }
    }
}
