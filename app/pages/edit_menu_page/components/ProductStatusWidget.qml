import QtQuick
import Quorvel

// A product's status chip on one channel. It does not open for an Inactive product outside Wolt.
StatusChoicePopup {
    id: root
    property string channel
    property string status
    property var selectAction: null
    readonly property bool opens: EditMenuRules.chipOpens(root.channel, root.status)

    objectName: "productStatus_" + channel
    enabled: root.opens
    // A selector as large as the finger it takes: the chip fills the 40 px band.
    implicitHeight: 40
    choices: EditMenuRules.statusChoices(root.channel)
    keyOf: value => EditMenuRules.productStatusKey(value)
    chooseAction: value => { if (root.selectAction) root.selectAction(value) }

    StatusChip {
        id: chip
        objectName: "statusChip"
        width: root.width
        height: root.height
        word: "editMenuPage.product"
        status: root.status
        statusKey: EditMenuRules.productStatusKey(root.status)
        arrow: "assets/icons/Arrow-Down-2-two-tone.png"
        showsArrow: root.opens
    }
}
