import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// Locks the pane it lies over: what is below is blurred and tinted and takes no tap or drag;
// with showsMessage the lock icon and "cannot be edited" stand in the middle. Placed over the
// pane and sized to it; `source` is the pane, which the blur reads.
Item {
    id: root
    property bool showsMessage: false
    property Item source: null

    Item {
        id: veil
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: veil.width
                height: veil.height
                radius: 24
            }
        }
        GaussianBlur {
            anchors.fill: parent
            visible: root.source !== null
            source: ShaderEffectSource {
                sourceItem: root.source
                sourceRect: root.source ? root.mapToItem(root.source, 0, 0, root.width, root.height)
                                        : Qt.rect(0, 0, 0, 0)
                live: true
            }
            // Sigma 2: the effect's deviation, over a radius of three sigmas.
            deviation: 2
            radius: 6
            samples: 13
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.colors.background
            opacity: 0.2
        }
    }

    // Takes every press, drag, wheel turn and hover over the pane.
    MouseArea {
        objectName: "lockCover"
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        objectName: "lockMessage"
        anchors.centerIn: parent
        visible: root.showsMessage
        spacing: 12
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            asset: "assets/icons/lock.png"
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("errors.cannotBeEdited")
            textStyle: Theme.text.titleMedium
        }
    }
}
