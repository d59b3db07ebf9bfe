import QtQuick
import Quorvel

// The round close button of dialogs and side sheets. Without tapAction it closes the topmost
// dialog, or goes back a route when there is one.
Rectangle {
    id: root
    property var tapAction: null
    property real hoverValue: 0
    // The screen cannot close yet (a save is running): the mark shows it, and a tap says why.
    property bool busy: false

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: Theme.colors.lightBackground1
    clip: true
    Behavior on color { ColorAnimation { duration: 200 } }

    NumberAnimation {
        id: hoverAnimation
        target: root
        property: "hoverValue"
        duration: 150
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.colors.lightBackground2
        visible: mouse.pressed
    }

    Item {
        id: cross
        anchors.fill: parent
        anchors.margins: 10
        opacity: root.busy ? 0.5 : 1
        rotation: 90 * root.hoverValue
        readonly property color ink: Qt.rgba(
            Theme.colors.onBackground.r + (Theme.colors.primary.r - Theme.colors.onBackground.r) * root.hoverValue,
            Theme.colors.onBackground.g + (Theme.colors.primary.g - Theme.colors.onBackground.g) * root.hoverValue,
            Theme.colors.onBackground.b + (Theme.colors.primary.b - Theme.colors.onBackground.b) * root.hoverValue,
            Theme.colors.onBackground.a + (Theme.colors.primary.a - Theme.colors.onBackground.a) * root.hoverValue)
        Repeater {
            model: [45, -45]
            Rectangle {
                anchors.centerIn: parent
                width: cross.width * 0.8
                height: 2
                radius: 1
                rotation: modelData
                color: cross.ink
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: {
            hoverAnimation.stop();
            hoverAnimation.from = 0;
            hoverAnimation.to = 1;
            hoverAnimation.start();
        }
        onExited: {
            hoverAnimation.stop();
            hoverAnimation.from = 1;
            hoverAnimation.to = 0;
            hoverAnimation.start();
        }
        onClicked: {
            if (root.tapAction !== null)
                root.tapAction();
            else
                UiUtils.maybePop();
        }
    }
}
