import QtQuick
import Quorvel

// An option's status chip inside its choice popup (Active, Inactive); it always opens.
StatusChoicePopup {
    id: root
    property string status
    property var selectAction: null

    implicitHeight: chip.implicitHeight
    choices: ["Active", "Inactive"]
    keyOf: value => EditMenuRules.optionStatusKey(value)
    chooseAction: value => { if (root.selectAction) root.selectAction(value) }

    StatusChip {
        id: chip
        width: root.width
        word: "editMenuPage.option"
        status: root.status
        statusKey: EditMenuRules.optionStatusKey(root.status)
        arrow: "assets/icons/arrow_down.png"
    }
}
