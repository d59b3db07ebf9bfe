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

    component DropDown: Rectangle {
        id: drop
        property string faceText
        property var items: []
        property string unit
        property var chooseAction: null
        implicitWidth: 146
        implicitHeight: 48
        radius: 8
        color: Theme.colors.fieldBackground
        border.width: 1
        border.color: Theme.styles.dividerColor
        StyledText {
            objectName: "faceText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: drop.faceText
            textStyle: Theme.text.titleMedium
        }
        AssetImage {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            asset: "assets/icons/arrow_down.png"
            tinted: true
            tint: "#FFD335"
        }
        TapHandler { onTapped: menu.open() }
        Popup {
            id: menu
            objectName: drop.objectName + "Menu"
            y: drop.height
            width: Math.max(146, drop.width)
            height: Math.min(196, list.contentHeight + 2 * padding)
            padding: 4
            background: Rectangle {
                radius: 8
                color: Theme.styles.popupMenuColor
                border.color: Theme.styles.dividerColor
            }
            contentItem: ListView {
                id: list
                clip: true
                model: drop.items
                delegate: ItemDelegate {
                    required property int modelData
                    objectName: "item_" + modelData
                    width: ListView.view.width
                    height: 48
                    contentItem: StyledText {
                        text: parent.modelData + " " + drop.unit
                        textStyle: Theme.text.titleMedium
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: null
                    onClicked: {
                        menu.close();
                        drop.chooseAction(modelData);
                    }
                }
            }
        }
    }

    Row {
        id: row
        spacing: 16
        visible: root.shown
        DropDown {
            objectName: "hourDropDown"
            faceText: root.choice ? (root.choice.isEdit ? "+" : "") + root.choice.selectedHour + " " + root.hourWord() : ""
            items: root.choice ? root.choice.hours : []
            unit: root.hourWord()
            chooseAction: hour => root.choice.selectedHour = hour
        }
        DropDown {
            objectName: "minuteDropDown"
            faceText: root.choice ? root.choice.selectedCustomMinute + " " + root.minuteWord() : ""
            items: root.choice ? root.choice.customMinutes : []
            unit: root.minuteWord()
            chooseAction: minute => root.choice.selectedCustomMinute = minute
        }
    }
}
