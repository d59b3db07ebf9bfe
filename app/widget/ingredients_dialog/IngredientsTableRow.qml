import QtQuick
import QtQuick.Layouts
import Quorvel

// Name and quantity sharing the width 3 : 2; the header row is shaded, item rows have a line above.
Rectangle {
    id: root
    property string name
    property string quantityText
    property bool header: false

    implicitHeight: 40
    color: header ? Theme.colors.lightBackground : "transparent"

    Rectangle {
        visible: !root.header
        width: parent.width
        height: 1
        color: Theme.colors.lightBackground1
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        StyledText {
            Layout.preferredWidth: (root.width - 24) * 3 / 5
            text: root.header ? qsTr("ingredients.name") : root.name
            textStyle: Theme.text.bodyLarge
            font.weight: root.header ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
        }
        StyledText {
            Layout.preferredWidth: (root.width - 24) * 2 / 5
            horizontalAlignment: Text.AlignRight
            text: root.header ? qsTr("ingredients.quantity") : root.quantityText
            textStyle: Theme.text.bodyLarge
            font.weight: root.header ? Font.DemiBold : Font.Normal
        }
    }
}
