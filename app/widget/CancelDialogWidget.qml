import QtQuick
import Quorvel

// Asked before an order is cancelled: true on "yes", false on "no".
ConfirmationPanel {
    question: qsTr("orderInfo.areYouSureCancel")
    refuseText: qsTr("keywords.no")
    acceptText: qsTr("keywords.yes")
    refuseObjectName: "cancelDialogNo"
    acceptObjectName: "cancelDialogYes"
}
