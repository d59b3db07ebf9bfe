import QtQuick
import Quorvel

// An image of the application's assets ("assets/icons/x.png"), optionally painted in one colour
// where it is not transparent. A given width or height also sets the decoded size. In the dark
// theme a two-tone icon's dark-blue parts turn light (see DarkIconProvider), unless the icon sits
// on a surface that keeps its light colour in both themes (followsTheme: false).
Item {
    id: root
    property string asset
    property color tint: "transparent"
    property bool tinted: false
    property bool followsTheme: true
    property int fillMode: Image.PreserveAspectFit

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        source: root.asset.length === 0 ? ""
                : root.followsTheme && !root.tinted && Theme.isDarkMode ? "image://darkicon/" + root.asset
                : "qrc:/" + root.asset
        sourceSize.width: root.width > 0 ? Math.floor(root.width) : undefined
        sourceSize.height: root.height > 0 ? Math.floor(root.height) : undefined
        fillMode: root.fillMode
        smooth: true
        visible: !root.tinted
    }
    Loader {
        id: overlay
        anchors.fill: image
        active: root.tinted
        Component.onCompleted: setSource(Qt.resolvedUrl("TintOverlay.qml"), { image: image })
        Binding {
            target: overlay.item
            property: "color"
            value: root.tint
            when: overlay.status === Loader.Ready
        }
    }
}
