import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The board's app bar: the drawer button, the owner filter with the cash desk's business
// entity, the platform switches and the action buttons chosen in the settings.
Rectangle {
    id: root
    objectName: "dashboardAppBar"
    property var pageState: null
    property var openDrawerAction: null
    height: 80
    color: Theme.styles.appBarBackground

    DrawerButton {
        id: drawerButton
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        onTapped: if (root.openDrawerAction) root.openDrawerAction()
    }

    OwnerFilterMenu {
        id: ownerFilter
        anchors.left: drawerButton.right
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        pageState: root.pageState
    }

    Rectangle {
        id: divider
        anchors.left: ownerFilter.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 32
        color: Theme.styles.dividerColor
    }

    PlatformStrip {
        anchors.left: divider.right
        anchors.leftMargin: 16
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        pageState: root.pageState
    }

    AppBarButtonRow {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        pageState: root.pageState
    }
}
