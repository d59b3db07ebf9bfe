import QtQuick
import Quorvel

// An option's status chip inside its choice popup (Active, Inactive); it always opens.
StatusChoicePopup {
    id: root
    property string status
    property var selectAction: null

    // The chip's band takes the finger: 40 high around the 22 px chip.
    implicitHeight: 40
    choices: ["Active", "Inactive"]
    keyOf: value => EditMenuRules.optionStatusKey(value)
    chooseAction: value => { if (root.selectAction) root.selectAction(value) }

    StatusChip {
        id: chip
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        word: "editMenuPage.option"
        status: root.status
        statusKey: EditMenuRules.optionStatusKey(root.status)
        arrow: "assets/icons/arrow_down.png"
    }
}
