import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// The logo of the platform an order came from, at the given height; nothing, and no space, for
// a platform without a logo.
Item {
    id: root
    property string platform
    property real logoHeight: 24
    readonly property url logoUrl: PlatformLogos.logoUrl(platform)
    readonly property bool known: logoUrl.toString().length > 0

    implicitHeight: known ? logoHeight : 0
    implicitWidth: known ? logo.implicitWidth * (logoHeight / Math.max(1, logo.implicitHeight)) : 0
    visible: known

    Image {
        id: logo
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: root.known ? root.logoUrl : ""
        cache: true
        visible: !PlatformLogos.isSingleColour(root.platform)
    }
    ColorOverlay {
        anchors.fill: logo
        source: logo
        visible: PlatformLogos.isSingleColour(root.platform)
        color: PlatformLogos.woltColor
    }
}
