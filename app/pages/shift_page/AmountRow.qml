import QtQuick
import Quorvel

// A label at the start and an amount at the end of the row.
Item {
    property string label
    property string amount
    property bool bold: false
    implicitHeight: 28
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.label
        font.weight: parent.bold ? Font.Bold : textStyle.font.weight
    }
    StyledText {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: parent.amount
        font.weight: parent.bold ? Font.Bold : textStyle.font.weight
    }
}
