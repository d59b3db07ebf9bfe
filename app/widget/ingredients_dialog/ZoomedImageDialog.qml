import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The photo enlarged over a dark barrier; a tap anywhere closes it.
Popup {
    id: root
    objectName: "zoomedImage"
    property string photoUrl

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape
    background: Item {}
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    Image {
        id: photo
        anchors.fill: parent
        anchors.margins: 32
        visible: status === Image.Ready
        source: root.opened ? root.photoUrl : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Item {
        anchors.centerIn: parent
        width: 300
        height: 300
        visible: photo.status !== Image.Ready
        BusyIndicator {
            anchors.centerIn: parent
            visible: photo.status === Image.Loading
            running: visible
        }
        AssetImage {
            anchors.fill: parent
            visible: photo.status === Image.Error
            asset: "assets/icons/product_default_image.png"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.close()
    }
}
