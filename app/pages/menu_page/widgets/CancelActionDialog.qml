import QtQuick
import Quorvel

// Asked before a list row cancels its order: true on "yes", false on "no"; a tap outside closes
// it with no value.
ConfirmationPanel {
    objectName: "cancelActionDialog"
    question: qsTr("orderInfo.areYouSureCancel")
    refuseText: qsTr("keywords.no")
    acceptText: qsTr("keywords.yes")
    refuseObjectName: "cancelActionNo"
    acceptObjectName: "cancelActionYes"
    buttonSpacing: 10
}
