import QtQuick
import Quorvel

// Asked before a board card rejects its order: closes with true on "yes, reject", false on
// "no"; a tap outside closes it with no value.
ConfirmationPanel {
    objectName: "rejectOrderDialog"
    question: qsTr("orderInfo.areYouSureReject")
    refuseText: qsTr("newOrderPage.noProceed")
    acceptText: qsTr("orderInfo.yesReject")
    refuseObjectName: "rejectDialogNo"
    acceptObjectName: "rejectDialogYes"
    buttonSpacing: 10
}
