import QtQuick
import Quorvel

// One entry of the dashboard's side menu; the caller handles taps.
Item {
    id: root
    property string title
    property string icon
    property bool isSelected: false

    implicitWidth: 230
    implicitHeight: 56

    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        AssetImage {
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            asset: root.icon
            tinted: true
            tint: root.isSelected ? Theme.darkBlue : Theme.colors.lightColor1
        }
        StyledText {
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: Theme.text.titleMedium
            color: root.isSelected ? Theme.darkBlue : Theme.colors.lightColor1
            font.weight: root.isSelected ? Font.Bold : Theme.text.titleMedium.font.weight
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
