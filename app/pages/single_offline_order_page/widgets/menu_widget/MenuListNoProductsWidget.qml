import QtQuick
import Quorvel

// The empty state shown when there is nothing to list.
Rectangle {
    color: Theme.colors.background
    Column {
        anchors.centerIn: parent
        spacing: 12
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            asset: "assets/icons/empty_dish.png"
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("newOrderPage.noDishesAdded")
            textStyle: Theme.text.titleMedium
        }
    }
}
