import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// One app-bar button tile. A drag starts anywhere on it; the switch turns the button on or off.
Rectangle {
    id: root
    property string buttonName
    property bool active: true
    readonly property bool dragging: dragArea.drag.active
    signal toggled
    signal dropped

    radius: 8
    border.width: 1
    border.color: Theme.colors.lightBackground1
    color: dragging || dragArea.containsMouse ? Theme.colors.cardBackground
                                              : active ? "transparent" : Theme.colors.lightBackground1

    MouseArea {
        id: dragArea
        anchors.fill: parent
        hoverEnabled: true
        drag.target: root
        drag.axis: Drag.XAxis
        drag.threshold: 4
        drag.onActiveChanged: if (!drag.active) root.dropped()
    }

    AssetImage {
        x: 6
        y: 6
        width: 16
        height: 16
        asset: "assets/icons/drag_and_drop.png"
        tinted: true
        tint: Theme.colors.onBackground
    }

    Column {
        anchors.centerIn: parent
        spacing: 6
        Item {
            width: 72
            height: 72
            anchors.horizontalCenter: parent.horizontalCenter
            AssetImage {
                id: icon
                anchors.centerIn: parent
                width: 48
                height: 48
                asset: SettingsPageRules.buttonIcon(root.buttonName)
                // The icons are drawn dark: on the dark theme they take its text colour.
                tinted: Theme.isDarkMode
                tint: Theme.colors.onBackground
                visible: root.active
            }
            // A button that is off shows its icon greyed out.
            Desaturate {
                anchors.fill: icon
                source: icon
                desaturation: 1
                visible: !root.active
            }
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.width - 16
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: qsTr(SettingsPageRules.buttonLabelKey(root.buttonName))
            textStyle: Theme.text.bodyLarge
        }
        ThemedSwitch {
            objectName: "tileSwitch"
            anchors.horizontalCenter: parent.horizontalCenter
            checked: root.active
            onToggled: root.toggled()
        }
    }
}
