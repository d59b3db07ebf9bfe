import QtQuick
import Quorvel

// The range picker's header: back, the two month names, forward.
Item {
    id: root
    property string startMonthName
    property string endMonthName
    signal previous
    signal next

    implicitHeight: back.implicitHeight

    CalendarArrowButton {
        id: back
        objectName: "previousMonth"
        anchors.left: parent.left
        direction: "left"
        onClicked: root.previous()
    }
    StyledText {
        objectName: "startMonthName"
        x: root.width / 4 - width / 2
        anchors.verticalCenter: parent.verticalCenter
        text: root.startMonthName
        textStyle: Theme.text.titleMedium
    }
    StyledText {
        objectName: "endMonthName"
        x: root.width * 3 / 4 - width / 2
        anchors.verticalCenter: parent.verticalCenter
        text: root.endMonthName
        textStyle: Theme.text.titleMedium
    }
    CalendarArrowButton {
        objectName: "nextMonth"
        anchors.right: parent.right
        direction: "right"
        onClicked: root.next()
    }
}
