import QtQuick
import Quorvel

// A placeholder while a section loads: a picture of the section (the orders board unless told
// otherwise; none when both are empty, for a placeholder drawn below it) with a highlight band
// sweeping over it every 3 seconds.
Item {
    id: root
    property string lightPicture: "assets/icons/shimmer.png"
    property string darkPicture: "assets/icons/shimmer_dark.png"
    property int pictureWidth: 2232
    property int margin: 8
    clip: true

    Image {
        id: picture
        x: root.margin
        y: root.margin
        width: root.width - 2 * root.margin
        fillMode: Image.PreserveAspectFit
        verticalAlignment: Image.AlignTop
        horizontalAlignment: Image.AlignHCenter
        sourceSize.width: root.pictureWidth
        readonly property string shownPicture: Theme.isDarkMode ? root.darkPicture : root.lightPicture
        source: shownPicture.length > 0 ? "qrc:/" + shownPicture : ""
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
