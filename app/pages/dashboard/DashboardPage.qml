import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The dashboard's stand-in until the orders board exists: an app bar with the drawer button and
// a side drawer with the sections built so far, change user and sign out.
Rectangle {
    id: root
    objectName: "dashboardPage"
    property string sectionRoute
    color: Theme.colors.background

    DashboardPlaceholderState {
        id: dashboard
    }

    Rectangle {
        id: appBar
        width: parent.width
        height: 80
        color: Theme.styles.appBarBackground
        Rectangle {
            objectName: "drawerButton"
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 10
            color: Theme.colors.cardBackground
            AssetImage {
                anchors.centerIn: parent
                width: 24
                height: 24
                asset: "assets/icons/Menu.png"
                tinted: true
                tint: Theme.colors.textColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    UiUtils.hideKeyboard();
                    drawer.open();
                }
            }
        }
        StyledText {
            x: 92
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("dashboardPage.dashboard")
            textStyle: Theme.text.headlineSmall
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Stores.auth ? Stores.auth.currentUserFullName : ""
            textStyle: Theme.text.headlineSmall
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Stores.auth ? Stores.auth.currentBranchName : ""
            textStyle: Theme.text.bodyLarge
            color: Theme.colors.lightColor1
        }
    }

    Drawer {
        id: drawer
        objectName: "dashboardDrawer"
        width: 300
        height: root.height
        edge: Qt.LeftEdge
        background: Rectangle { color: Theme.colors.background }

        Column {
            anchors.fill: parent
            anchors.margins: 16
            anchors.topMargin: 17
            spacing: 8

            Item {
                width: parent.width
                height: 48
                LogoWidget {
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32
                    fillMode: Image.PreserveAspectFit
                }
                AssetImage {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    asset: "assets/icons/Menu_close.png"
                    tinted: true
                    tint: Theme.colors.textColor
                    MouseArea {
                        anchors.fill: parent
                        onClicked: drawer.close()
                    }
                }
            }
            Item { width: 1; height: 52 }
            Repeater {
                model: dashboard.entries
                delegate: SliderElement {
                    required property var modelData
                    objectName: "drawerEntry_" + modelData.routeName
                    width: parent.width
                    icon: modelData.icon
                    title: qsTr(modelData.label)
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            drawer.close();
                            dashboard.openSection(parent.modelData.routeName);
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.styles.dividerColor
            }
            SliderElement {
                objectName: "drawerChangeUser"
                width: parent.width
                icon: "assets/icons/refresh.png"
                title: qsTr("keywords.refresh")
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        drawer.close();
                        dashboard.changeUser();
                    }
                }
            }
            SliderElement {
                objectName: "drawerLogout"
                width: parent.width
                icon: "assets/icons/Logout-two-tone.png"
                title: qsTr("keywords.logout")
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        drawer.close();
                        dashboard.logout();
                    }
                }
            }
            StyledText {
                text: PackageInfo.versionLine
                textStyle: Theme.text.bodySmall
                font.pixelSize: 12
                color: Theme.colors.lightColor1
            }
        }
    }
}
