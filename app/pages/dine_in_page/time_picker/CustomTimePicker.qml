import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The custom cooking time: an hours and a minutes drop-down side by side, shown while the custom
// preset is chosen. The hours and the minute steps offered come from the choice.
Item {
    id: root
    property CookingTimeChoice choice
    readonly property bool shown: choice !== null && choice.isCustom

    implicitWidth: row.implicitWidth
    implicitHeight: shown ? row.implicitHeight : 0
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 150 } }

    function hourWord() { return qsTr("keywords.hour").replace("{}", "").trim(); }
    function minuteWord() { return qsTr("keywords.minute").replace("{}", "").trim(); }

    Row {
        id: row
        spacing: 16
        visible: root.shown
        DropDownButton {
            objectName: "hourDropDown"
            faceText: root.choice ? (root.choice.isEdit ? "+" : "") + root.choice.selectedHour + " " + root.hourWord() : ""
            items: root.choice ? root.choice.hours : []
            textOf: hour => hour + " " + root.hourWord()
            chooseAction: hour => root.choice.selectedHour = hour
        }
        DropDownButton {
            objectName: "minuteDropDown"
            faceText: root.choice ? root.choice.selectedCustomMinute + " " + root.minuteWord() : ""
            items: root.choice ? root.choice.customMinutes : []
            textOf: minute => minute + " " + root.minuteWord()
            chooseAction: minute => root.choice.selectedCustomMinute = minute
        }
    }
}
