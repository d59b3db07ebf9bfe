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
    // Where the toast rests while shown: against the right edge (else the left one) at placedY.
    // It moves only when something opens under it or it no longer fits, never when something
    // closes, so a tap aimed at its close finds it where it was.
    property bool placedRight: true
    property real placedY: toastY
    readonly property real margin: 8
    // The widest a toast grows: it wraps inside the window, its close and button included.
    readonly property real maxWidth: Math.min(host.width * 0.7, host.width - 2 * margin)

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

    function rectOf(item) {
        return item.mapToItem(host, 0, 0, item.width, item.height);
    }

    // What the toast must leave free: open dialogs and menus, and the controls screens name.
    function avoided() {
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
        // A dialog's card itself, however its layer is built.
        for (const d of UiUtils.openDialogs) {
            const c = d.content;
            if (c && c.visible && c.width > 0 && c.height > 0)
                avoid.push(rectOf(c));
        }
        for (const kept of UiUtils.keptClear) {
            const t = kept.target;
            let shown = !!t;
            for (let p = t; shown && p; p = p.parent)
                shown = p.visible && p.opacity > 0;
            if (shown && t.width > 0 && t.height > 0)
                avoid.push(rectOf(t));
        }
        return avoid;
    }

    function overlapAt(x, y, w, h, avoid) {
        let overlap = 0;
        for (const r of avoid) {
            const ox = Math.max(0, Math.min(x + w, r.x + r.width) - Math.max(x, r.x));
            const oy = Math.max(0, Math.min(y + h, r.y + r.height) - Math.max(y, r.y));
            overlap += ox * oy;
        }
        return overlap;
    }

    function fits(y, h) {
        return y >= 0 && y + h <= host.height;
    }

    // `always`: a new toast finds its place afresh; otherwise the toast stays unless what opened
    // now lies under it or it no longer fits the window.
    function placeAfresh() { place(true) }
    function placeIfNeeded() { place(false) }
    function place(always) {
        const w = body.width, h = body.height, m = host.margin;
        const avoid = avoided();
        // Flush with the right edge, as its square corners say; else clear of the left one.
        const xOf = right => right ? host.width - w : m;
        if (!always && fits(host.placedY, h) && overlapAt(xOf(host.placedRight), host.placedY, w, h, avoid) === 0)
            return;
        // Its usual place first, then just below (or above) what it must not cover, then the
        // bottom; on the right, then on the left.
        const ys = [host.toastY];
        for (const r of avoid)
            ys.push(Math.max(host.toastY, r.y + r.height + m), r.y - h - m);
        ys.push(host.height - h - m);
        let best = null, bestOverlap = -1;
        for (const right of [true, false]) {
            for (const y of ys) {
                if (!fits(y, h))
                    continue;
                const overlap = overlapAt(xOf(right), y, w, h, avoid);
                if (bestOverlap < 0 || overlap < bestOverlap) {
                    best = { right: right, y: y };
                    bestOverlap = overlap;
                }
                if (overlap === 0)
                    break;
            }
            if (bestOverlap === 0)
                break;
        }
        if (!best)
            best = { right: true, y: Math.max(0, Math.min(host.toastY, host.height - h)) };
        host.placedRight = best.right;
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
        x: (host.placedRight ? host.width - width : host.margin) - host.offset
        width: content.item ? content.item.implicitWidth + 24 : 0
        height: content.item ? content.item.implicitHeight + 24 : 0
        // A toast that grows (worded again, a button added) stays inside the window.
        onHeightChanged: if (Toast.visible) Qt.callLater(host.placeIfNeeded)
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
        // Icon, words, close; the offered button goes under the words, so the words keep the
        // width and nothing is pushed past the window's edge.
        Item {
            readonly property color ink: Theme.textOn(Toast.backgroundColor)
            // What the words may take: the widest toast less its padding, icon, close and gaps.
            readonly property real wordsRoom: host.maxWidth - 24 - 48 - 40 - 2 * 16
            implicitWidth: 48 + 16 + words.width + 16 + 40
            implicitHeight: Math.max(48, words.implicitHeight)

            Rectangle {
                width: 48
                height: 48
                anchors.verticalCenter: parent.verticalCenter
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
                id: words
                x: 48 + 16
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(parent.wordsRoom, Math.max(message.implicitWidth, waiting.visible ? waiting.implicitWidth : 0,
                                                           actionButton.visible ? actionText.implicitWidth + 24 : 0))
                spacing: 4
                Text {
                    id: message
                    objectName: "toastText"
                    width: parent.width
                    text: Toast.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Roboto"
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    // Dark on the yellow of a warning and on the dark theme's lighter fills.
                    color: parent.parent.ink
                }
                // More messages wait behind this one: each comes once this one is closed.
                Text {
                    id: waiting
                    objectName: "toastWaiting"
                    width: parent.width
                    visible: Toast.waiting > 0
                    text: qsTr("toastMessage.moreWaiting").replace("{}", Toast.waiting)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Roboto"
                    font.pixelSize: 14
                    color: parent.parent.ink
                }
                Rectangle {
                    id: actionButton
                    objectName: "toastAction"
                    visible: Toast.actionLabel !== ""
                    width: Math.min(actionText.implicitWidth + 24, parent.width)
                    height: Math.max(44, actionText.implicitHeight + 16)
                    radius: 8
                    // Outlined in the text's colour: it reads on every toast colour as the text does.
                    color: "transparent"
                    border.width: 2
                    border.color: parent.parent.ink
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
                        color: parent.border.color
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: Toast.runAction()
                    }
                }
            }
            Item {
                objectName: "toastClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                Text {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: parent.parent.ink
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

    // A dialog or menu that opens while the toast shows moves it clear; one that closes leaves
    // it where it is.
    function keepClear() {
        if (Toast.visible)
            Qt.callLater(host.placeIfNeeded)
    }
    // A dialog slides and scales in, a section slides in for a second: where what the toast
    // must leave free rests is known once that has run.
    Timer {
        id: settled
        interval: 1100
        onTriggered: host.keepClear()
    }
    Connections {
        target: UiUtils
        function onOpenDialogsChanged() {
            host.keepClear()
            settled.restart()
        }
        function onKeptClearChanged() {
            host.keepClear()
            settled.restart()
        }
    }
    Connections {
        target: body.contentItem && body.contentItem.parent ? body.contentItem.parent.parent : null
        function onVisibleChildrenChanged() { host.keepClear() }
    }

    Connections {
        target: Toast
        function onShown() {
            host.used = true
            slideOut.stop()
            host.offset = -host.width
            Qt.callLater(host.placeAfresh)
            slideIn.restart()
        }
        function onChanged() { host.keepClear() }
        function onSlideOutStarted() {
            slideIn.stop()
            slideOut.restart()
        }
    }
}
