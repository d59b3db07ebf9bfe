import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// Content that can be hidden behind a blur tinted with the card background, clipped to
// corners of 8; unchanged while not blurred.
Item {
    id: root
    property bool isBlurred: false
    default property alias child: content.data

    implicitWidth: content.childrenRect.width
    implicitHeight: content.childrenRect.height

    Item {
        id: content
        anchors.fill: parent
    }

    Item {
        id: veil
        anchors.fill: parent
        visible: root.isBlurred
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: veil.width
                height: veil.height
                radius: 8
            }
        }
        GaussianBlur {
            anchors.fill: parent
            source: ShaderEffectSource {
                sourceItem: content
                hideSource: root.isBlurred
                live: true
            }
            deviation: 10
            radius: 20
            samples: 41
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.colors.cardBackground
            opacity: 0.5
        }
    }
}
