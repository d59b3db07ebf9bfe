import QtQuick
import Quorvel

// The app bar of a dashboard section other than the board: the drawer button and the title.
Rectangle {
    id: root
    property string title
    property var openDrawerAction: null
    height: 80
    color: Theme.styles.appBarBackground

    DrawerButton {
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        onTapped: if (root.openDrawerAction) root.openDrawerAction()
    }
    StyledText {
        objectName: "appBarTitle"
        x: 92
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(root.title)
        textStyle: Theme.text.headlineSmall
    }
}
