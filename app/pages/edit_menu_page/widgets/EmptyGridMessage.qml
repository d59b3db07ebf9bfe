import QtQuick
import Quorvel

// What a grid shows without tiles: the empty-dish picture and a text.
Column {
    id: root
    property string text
    spacing: 12
    AssetImage {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        asset: "assets/icons/empty_dish.png"
    }
    StyledText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr(root.text)
        color: Theme.colors.lightColor
    }
}
