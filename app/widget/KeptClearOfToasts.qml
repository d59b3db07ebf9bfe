import QtQuick
import Quorvel

// Names a control a toast must not cover while it shows (a board's section tabs, a screen's pay
// switch and action row): the toast rests beside it, so a tap meant for it never lands on a
// message.
QtObject {
    property Item target: null
    Component.onCompleted: UiUtils.keptClear = UiUtils.keptClear.concat([this])
    Component.onDestruction: UiUtils.keptClear = UiUtils.keptClear.filter(k => k !== this)
}
