import QtQuick
import Quorvel

// Asked before a page holding an unsent order with lines is left: true drops the order.
ConfirmationPanel {
    question: qsTr("newOrderPage.areYouSureClose")
    explanation: qsTr("newOrderPage.allInformationThat")
    refuseText: qsTr("newOrderPage.noProceed")
    acceptText: qsTr("newOrderPage.yesClose")
    refuseObjectName: "closeDialogNo"
    acceptObjectName: "closeDialogYes"
}
