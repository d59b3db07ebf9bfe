import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The product's photo, 80 x 80; a tap enlarges it. Without a photo, or while it cannot be
// loaded, the default product picture.
Rectangle {
    id: root
    objectName: "dishImage"
    property string photoUrl
    readonly property bool hasPhoto: photoUrl.length > 0

    implicitWidth: 80
    implicitHeight: 80
    radius: 8
    color: Theme.colors.lightBackground
    clip: true

    Image {
        id: photo
        anchors.fill: parent
        visible: root.hasPhoto && status === Image.Ready
        source: root.photoUrl
        sourceSize.width: 160
        sourceSize.height: 160
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: root.hasPhoto && photo.status === Image.Loading
        running: visible
    }
    AssetImage {
        anchors.fill: parent
        visible: !root.hasPhoto || photo.status === Image.Error
        asset: "assets/icons/product_default_image.png"
        fillMode: Image.PreserveAspectCrop
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.hasPhoto
        onClicked: zoomed.open()
    }
    ZoomedImageDialog {
        id: zoomed
        photoUrl: root.photoUrl
    }
}
