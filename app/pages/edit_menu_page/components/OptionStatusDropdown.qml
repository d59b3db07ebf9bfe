import QtQuick
import Quorvel

// An option's status chip inside its choice popup (Active, Inactive); it always opens.
StatusChoicePopup {
    id: root
    property string status
    property var selectAction: null

    // A selector as large as the finger it takes: the chip fills the 40 px band.
    implicitHeight: 40
    choices: ["Active", "Inactive"]
    keyOf: value => EditMenuRules.optionStatusKey(value)
    chooseAction: value => { if (root.selectAction) root.selectAction(value) }

    StatusChip {
        id: chip
        objectName: "statusChip"
        width: root.width
        height: root.height
        word: "editMenuPage.option"
        status: root.status
        statusKey: EditMenuRules.optionStatusKey(root.status)
        arrow: "assets/icons/arrow_down.png"
    }
}
