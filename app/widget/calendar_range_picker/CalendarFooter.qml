import QtQuick
import QtQuick.Layouts
import Quorvel

// The range picker's last row: the complete range as "dd.MM - dd.MM", cancel and apply.
RowLayout {
    id: root
    property bool isComplete: false
    property string rangeText
    signal apply
    signal cancel

    spacing: 12

    StyledText {
        objectName: "rangeText"
        Layout.fillWidth: true
        text: root.isComplete ? root.rangeText : ""
        textStyle: Theme.text.headlineSmall
    }
    LoadingButton {
        objectName: "cancelButton"
        text: qsTr("keywords.cancel")
        buttonColor: "RED"
        pressAction: () => root.cancel()
    }
    LoadingButton {
        objectName: "applyButton"
        text: qsTr("keywords.apply")
        isDisabled: !root.isComplete
        pressAction: () => root.apply()
    }
}
