import QtQuick
import Quorvel

// Asked before "Not delivered" ends a platform delivery: it ends the order at once, paid or not, and
// names the money taken when the order holds some. True on "yes", false on "no"; a tap outside
// closes it with no value.
ConfirmationPanel {
    objectName: "notDeliveredDialog"
    question: qsTr("orderInfo.areYouSureNotDelivered")
    refuseText: qsTr("keywords.no")
    acceptText: qsTr("keywords.yes")
    refuseObjectName: "notDeliveredNo"
    acceptObjectName: "notDeliveredYes"
    buttonSpacing: 10
}
