import QtQuick
import Quorvel

// A link drawn as underlined text whose tap area is at least 40 × 40 px around the words, so a
// finger finds it as it finds a button.
Item {
    id: root
    property alias text: label.text
    property alias textStyle: label.textStyle
    property alias color: label.color
    signal tapped()

    implicitWidth: Math.max(40, label.implicitWidth)
    implicitHeight: Math.max(40, label.implicitHeight)

    StyledText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        font.underline: true
        color: Theme.colors.blue
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
