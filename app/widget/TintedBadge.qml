import QtQuick
import Quorvel

// A word on a pale tint of its colour (paid, unpaid, a status): the colour carries the meaning,
// the word is that hue shaded as far as it takes to read on the tint as drawn, in either theme.
Rectangle {
    id: root
    property color tint: Theme.colors.green
    property alias text: label.text
    property alias textStyle: label.textStyle
    property int horizontalPadding: 6
    property int verticalPadding: 3

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: 5
    color: Theme.withOpacity(tint, 0.15)

    StyledText {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        textStyle: Theme.text.bodySmall
        // Small words drawn smoothed fall short of their colour: a heavier stroke reaches it.
        font.weight: Font.Medium
        // Read again as the theme's colours change: the shade depends on the page behind.
        color: {
            Theme.colors;
            return Theme.readable(root.tint, root.color, Theme.smallTextContrast);
        }
    }
}
