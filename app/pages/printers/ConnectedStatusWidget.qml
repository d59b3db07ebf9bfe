import QtQuick
import Quorvel

// The connected marker: a green dot blinking inside a faint green circle, then "connected".
Row {
    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        radius: 7
        color: Theme.withOpacity(Theme.colors.green, 0.2)
        Rectangle {
            id: connectedDot
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: Theme.colors.green
            BlinkTimer { target: connectedDot }
        }
    }
    StyledText {
        objectName: "connectedText"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("keywords.connected")
        textStyle: Theme.text.bodyMedium
        // Medium and in the shade that reads on the row: a thin green word drawn smoothed on the
        // grey of a selected row stayed under 4.5:1, so it aims as small words do.
        font.weight: Font.Medium
        color: {
            Theme.colors;
            return Theme.readable(Theme.colors.green, "transparent", Theme.smallTextContrast);
        }
    }
}
