import QtQuick
import Quorvel

// The placeholder of the orders board while its lists load: a picture of the board with a
// highlight band sweeping over it every 3 seconds.
Item {
    id: root
    clip: true

    Image {
        id: picture
        x: 8
        y: 8
        width: root.width - 16
        fillMode: Image.PreserveAspectFit
        verticalAlignment: Image.AlignTop
        horizontalAlignment: Image.AlignHCenter
        sourceSize.width: 2232
        source: Theme.isDarkMode ? "qrc:/assets/icons/shimmer_dark.png" : "qrc:/assets/icons/shimmer.png"
    }

    Item {
        id: sweep
        property real progress: 0
        // From the top-left corner towards the middle of the right edge.
        x: -width + (root.width + width) * progress
        y: -height / 2 + (root.height / 2) * progress
        width: root.width * 0.35
        height: root.height * 2
        rotation: 20
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.5; color: Theme.withOpacity(Theme.styles.scaffoldBackground, 0.8) }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }
        NumberAnimation on progress {
            from: 0
            to: 1
            duration: 3000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
