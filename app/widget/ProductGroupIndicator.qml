import QtQuick
import Quorvel

// The compact course badge placed inline in the lines of an order card: the numeral in white over a
// muted badge, with 10 units of room on each side for the badge's overhang.
Item {
    id: root
    property int index: 0

    implicitWidth: numeral.implicitWidth + 20
    implicitHeight: Math.max(numeral.implicitHeight, painter.height)

    ConstrainedRectanglePainter {
        id: painter
        objectName: "indicatorBadge"
        color: Theme.colors.lightColor1
        horizontalPadding: 4
        verticalPadding: 0
        textSize: Qt.size(numeral.implicitWidth, numeral.implicitHeight)
        x: numeral.x + badge.x
        y: numeral.y + badge.y
        width: badge.width
        height: badge.height
    }
    Text {
        id: numeral
        objectName: "indicatorNumeral"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        text: RomanNumerals.of(root.index + 1)
        color: Theme.textOn(painter.color)
        font.bold: true
        textFormat: Text.PlainText
    }
}
