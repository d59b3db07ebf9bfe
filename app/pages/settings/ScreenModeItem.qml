import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// One theme card. The current mode's card is marked; the radio shows on it and on the card
// under the pointer. A tap sets the card's mode.
Item {
    id: root
    property string mode: "light"
    readonly property var settings: Stores.settings
    readonly property bool isCurrent: settings !== null && settings.themeMode === mode
    readonly property bool hovered: mouse.containsMouse

    width: 164
    height: column.implicitHeight + 32

    DropShadow {
        anchors.fill: card
        source: card
        visible: root.hovered && !root.isCurrent && !Theme.isDarkMode
        verticalOffset: 8
        radius: 8
        samples: 17
        color: Theme.colors.lightBackground1
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: root.isCurrent ? Theme.withOpacity(Theme.colors.primary, 0.1)
                              : root.hovered ? Theme.colors.background : "transparent"
        border.width: root.isCurrent || root.hovered ? 1 : 0
        border.color: root.isCurrent ? Theme.colors.primary : Theme.colors.lightBackground1
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.settings.changeThemeMode(root.mode)
    }

    Column {
        id: column
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Item {
            width: 164
            height: 24
            ThemedRadio {
                objectName: "themeRadio"
                anchors.left: parent.left
                anchors.leftMargin: 12
                visible: root.isCurrent || root.hovered
                checked: root.isCurrent
                onClicked: root.settings.changeThemeMode(root.mode)
            }
        }
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            asset: SettingsPageRules.themeModeIcon(root.mode, Theme.isDarkMode)
        }
        StyledText {
            width: 164
            horizontalAlignment: Text.AlignHCenter
            text: qsTr(SettingsPageRules.themeModeTitleKey(root.mode))
            textStyle: Theme.text.titleSmall
        }
    }
}
