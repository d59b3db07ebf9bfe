import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The dashboard's side menu: the sections the user may open, the "more" menu (change user,
// sign out) and the version line.
Rectangle {
    id: root
    // [{ index, routeName, icon, label }]
    property var entries: []
    property int selectedIndex: 0
    property var selectAction: null
    property var changeUserAction: null
    property var logoutAction: null
    signal closeRequested

    color: Theme.colors.background

    Column {
        id: top
        x: 16
        width: parent.width - 32
        Item { width: 1; height: 17 }
        Item {
            width: parent.width
            height: 48
            LogoWidget {
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                fillMode: Image.PreserveAspectFit
            }
            AssetImage {
                objectName: "drawerCloseButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                asset: "assets/icons/Menu_close.png"
                tinted: true
                tint: Theme.colors.textColor
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.closeRequested()
                }
            }
        }
        Item { width: 1; height: 60 }
    }

    Flickable {
        id: list
        x: 16
        anchors.top: top.bottom
        anchors.bottom: bottom.top
        width: parent.width - 32
        contentHeight: entryColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: entryColumn
            width: parent.width
            spacing: 8
            Repeater {
                model: root.entries
                delegate: Rectangle {
                    required property var modelData
                    readonly property bool selected: modelData.index === root.selectedIndex
                    objectName: "drawerEntry_" + modelData.routeName
                    width: entryColumn.width
                    height: element.implicitHeight
                    radius: 18
                    // The primary yellow in both themes.
                    color: selected ? "#FFD335" : "transparent"
                    SliderElement {
                        id: element
                        anchors.fill: parent
                        icon: parent.modelData.icon
                        title: qsTr(parent.modelData.label)
                        isSelected: parent.selected
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: if (root.selectAction) root.selectAction(parent.modelData.index)
                    }
                }
            }
        }
    }

    Column {
        id: bottom
        x: 16
        width: parent.width - 32
        anchors.bottom: parent.bottom
        spacing: 8
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.styles.dividerColor
        }
        Item {
            id: moreButton
            objectName: "drawerMoreButton"
            width: parent.width
            height: 48
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                spacing: 16
                AssetImage {
                    width: 24
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icons/Menu.png"
                    tinted: true
                    tint: Theme.colors.lightColor1
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("keywords.more")
                    textStyle: Theme.text.titleMedium
                    color: Theme.colors.lightColor1
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: moreMenu.open()
            }
            Popup {
                id: moreMenu
                objectName: "drawerMoreMenu"
                y: -170
                // A list that has to flip or move up stops at the popup layer's top, below the message band.
                topMargin: Overlay.overlay ? Overlay.overlay.y : 0
                width: Math.min(252, root.width - 32)
                padding: 8
                background: Rectangle {
                    radius: 12
                    color: Theme.styles.popupMenuColor
                    border.color: Theme.styles.dividerColor
                }
                contentItem: Column {
                    spacing: 4
                    Repeater {
                        model: [
                            { name: "drawerChangeUser", label: "keywords.refresh", icon: "assets/icons/refresh.png" },
                            { name: "drawerLogout", label: "keywords.logout", icon: "assets/icons/Logout-two-tone.png" }
                        ]
                        delegate: Rectangle {
                            required property var modelData
                            objectName: modelData.name
                            width: moreMenu.availableWidth
                            height: 48
                            radius: 8
                            color: itemHover.hovered ? Theme.colors.lightBackground : "transparent"
                            StyledText {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr(parent.modelData.label)
                                textStyle: Theme.text.titleMedium
                            }
                            AssetImage {
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 24
                                height: 24
                                asset: parent.modelData.icon
                                tinted: true
                                tint: Theme.colors.textColor
                            }
                            HoverHandler {
                                id: itemHover
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    moreMenu.close();
                                    const action = parent.modelData.name === "drawerChangeUser" ? root.changeUserAction : root.logoutAction;
                                    if (action)
                                        action();
                                }
                            }
                        }
                    }
                }
            }
        }
        StyledText {
            objectName: "drawerVersionLine"
            text: PackageInfo.versionLine
            textStyle: Theme.text.bodySmall
            font.pixelSize: 12
            color: Theme.colors.lightColor1
        }
        Item { width: 1; height: 30 }
    }
}
