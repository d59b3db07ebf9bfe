import QtQuick
import QtQuick.Layouts
import Quorvel

// The single-date picker's last row: the chosen date, cancel and apply.
RowLayout {
    id: root
    property bool isDateSelected: false
    property var date: undefined
    signal apply
    signal cancel

    spacing: 12

    StyledText {
        objectName: "selectedDateText"
        Layout.fillWidth: true
        text: root.isDateSelected && root.date ? Qt.formatDate(root.date, "dd/MM/yyyy") : ""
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
        isDisabled: !root.isDateSelected
        pressAction: () => root.apply()
    }
}
