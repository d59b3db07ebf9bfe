import QtQuick
import Quorvel

// The range picker's last row: the complete range as "dd.MM - dd.MM", cancel and apply.
Item {
    id: root
    property bool isComplete: false
    property string rangeText
    signal apply
    signal cancel

    implicitHeight: Math.max(text.implicitHeight, applyButton.implicitHeight)

    StyledText {
        id: text
        objectName: "rangeText"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.isComplete ? root.rangeText : ""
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
            isDisabled: !root.isComplete
            pressAction: () => root.apply()
        }
    }
}
