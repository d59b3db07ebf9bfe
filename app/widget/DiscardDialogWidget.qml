import QtQuick
import Quorvel

// Asked before a screen holding an unsaved change of a saved order is left: true drops the change.
// The order itself stays as it is saved.
ConfirmationPanel {
    question: qsTr("orderInfo.discardChanges")
    explanation: qsTr("orderInfo.discardChangesExplanation")
    refuseText: qsTr("orderInfo.keepEditing")
    acceptText: qsTr("orderInfo.discard")
    refuseObjectName: "discardDialogNo"
    acceptObjectName: "discardDialogYes"
}
