import QtQuick
import Quorvel

// The single-date picker's last row: the chosen date, cancel and apply.
Item {
    id: root
    property bool isDateSelected: false
    property var date: undefined
    signal apply
    signal cancel

    implicitHeight: Math.max(dateText.implicitHeight, applyButton.implicitHeight)

    StyledText {
        id: dateText
        objectName: "selectedDateText"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.isDateSelected && root.date ? Qt.formatDate(root.date, "dd/MM/yyyy") : ""
        textStyle: Theme.text.headlineSmall
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        LoadingButton {
            objectName: "cancelButton"
            text: qsTr("keywords.cancel")
            buttonColor: "RED"
            pressAction: () => root.cancel()
        }
        LoadingButton {
            id: applyButton
            objectName: "applyButton"
            text: qsTr("keywords.apply")
            isDisabled: !root.isDateSelected
            pressAction: () => root.apply()
        }
    }
}
