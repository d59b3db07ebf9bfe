import QtQuick

// An image of the application's assets ("assets/icons/x.png"), optionally painted in one colour
// where it is not transparent. A given width or height also sets the decoded size.
Item {
    id: root
    property string asset
    property color tint: "transparent"
    property bool tinted: false
    property int fillMode: Image.PreserveAspectFit

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        source: root.asset.length > 0 ? "qrc:/" + root.asset : ""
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
