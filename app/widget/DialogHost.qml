import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Quorvel

// The layer of a dialog opened through UiUtils: the dimmed, blurred backdrop and the dialog's
// own transition. It lies in the popup layer, below the message band, and centres there. finish(value) closes it with that value; a tap on the barrier closes it with
// none.
Popup {
    id: host
    property bool centred: false
    property bool fromBottom: false
    property Item backdrop: null
    property var result: undefined
    property real progress: 0
    property int duration: centred ? 200 : 400
    property Item content: null
    signal finished(var value)

    function finish(value) {
        result = value;
        close();
    }

    // The standard "ease" curve, cubic Bézier (0.25, 0.1) (0.25, 1.0).
    function ease(v) {
        const bx = t => 3 * 0.25 * t * (1 - t) * (1 - t) + 3 * 0.25 * t * t * (1 - t) + t * t * t;
        const by = t => 3 * 0.1 * t * (1 - t) * (1 - t) + 3 * 1.0 * t * t * (1 - t) + t * t * t;
        let lo = 0, hi = 1;
        for (let i = 0; i < 30; ++i) {
            const mid = (lo + hi) / 2;
            if (bx(mid) < v) lo = mid; else hi = mid;
        }
        return by((lo + hi) / 2);
    }
    // From the start (2, 0) towards (1 − v, 0), by ease(v): enters from the right, rests at 0.
    readonly property real slide: centred ? 0 : 2 + ((1 - progress) - 2) * ease(progress)

    x: centred ? (parent ? (parent.width - width) / 2 : 0) : 0
    y: centred ? (parent ? (parent.height - height) / 2 : 0) : 0
    width: centred ? implicitWidth : (parent ? parent.width : 0)
    height: centred ? implicitHeight : (parent ? parent.height : 0)
    padding: 0
    modal: true
    dim: true
    focus: true
    // A dialog whose request is under way (its content's busy flag) stays until the answer: closing
    // it early would let staff send the same opening or closing again.
    readonly property bool contentBusy: content !== null && content.busy === true
    // A question answered only by its own buttons (its content's closesByItsButtons): a stray tap
    // beside it must not drop the question unanswered.
    readonly property bool contentAsks: content !== null && content.closesByItsButtons === true
    closePolicy: contentBusy ? Popup.NoAutoClose
                             : contentAsks ? Popup.CloseOnEscape : (Popup.CloseOnPressOutside | Popup.CloseOnEscape)
    background: null
    opacity: progress

    enter: Transition {
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: host.duration }
    }
    exit: Transition {
        NumberAnimation { property: "progress"; from: 1; to: 0; duration: host.duration }
    }

    Overlay.modal: Item {
        id: dim
        GaussianBlur {
            anchors.fill: parent
            visible: host.backdrop !== null
            source: ShaderEffectSource {
                sourceItem: host.backdrop
                // The part of the screen the dim lies over: the band above it is not blurred.
                sourceRect: host.backdrop ? host.backdrop.mapFromItem(dim, 0, 0, dim.width, dim.height) : Qt.rect(0, 0, 0, 0)
                live: true
            }
            deviation: Math.max(0.001, 4 * host.progress)
            radius: 12
            samples: 25
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.barrierColor
            opacity: host.progress
        }
    }

    contentItem: Item {
        id: holder
        implicitWidth: host.content ? host.content.implicitWidth : 0
        implicitHeight: host.content ? host.content.implicitHeight : 0
        transform: [
            Scale {
                origin.x: holder.width / 2
                origin.y: holder.height / 2
                xScale: host.centred ? 1 : 0.95 + 0.05 * host.progress
                yScale: xScale
            },
            Translate {
                x: host.fromBottom ? 0 : host.slide * holder.width
                y: host.fromBottom ? host.slide * holder.height : 0
            }
        ]
    }

    onClosed: finished(result)
}
