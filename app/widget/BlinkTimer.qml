import QtQuick

// Blinks its target while the target is shown: full, then faint, 600 ms each. Steps rather than
// a fade: a running fade redraws the whole window at the display's frame rate, which keeps an
// otherwise idle terminal busy.
Timer {
    id: blink
    property Item target: null
    interval: 600
    repeat: true
    running: target !== null && target.visible
    onTriggered: target.opacity = target.opacity > 0.5 ? 0.2 : 1
    onRunningChanged: if (!running && target) target.opacity = 1
}
