import QtQuick
import Quorvel

// A picture of a screen's layout, scaled to the width and aligned to the top, under a sweep in
// the background colour at 80 % that runs from the top-left corner towards the middle of the
// right edge every 3 seconds.
Item {
    id: root
    property string lightAsset
    property string darkAsset
    clip: true

    Image {
        width: root.width
        fillMode: Image.PreserveAspectFit
        verticalAlignment: Image.AlignTop
        horizontalAlignment: Image.AlignHCenter
        sourceSize.width: 2232
        source: "qrc:/" + (Theme.isDarkMode ? root.darkAsset : root.lightAsset)
    }
    Item {
        property real progress: 0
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
