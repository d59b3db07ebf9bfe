import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The range picker's header: back, the two month names, forward.
RowLayout {
    id: root
    property string startMonthName
    property string endMonthName
    signal previous
    signal next

    spacing: 8

    ToolButton {
        objectName: "previousMonth"
        icon.source: "qrc:/assets/icons/Arrow-Left-2-two-tone.png"
        onClicked: root.previous()
    }
    StyledText {
        objectName: "startMonthName"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.startMonthName
        textStyle: Theme.text.titleMedium
    }
    Item { Layout.preferredWidth: 48 }
    StyledText {
        objectName: "endMonthName"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.endMonthName
        textStyle: Theme.text.titleMedium
    }
    ToolButton {
        objectName: "nextMonth"
        icon.source: "qrc:/assets/icons/Arrow-Right-2-two-tone.png"
        onClicked: root.next()
    }
}
