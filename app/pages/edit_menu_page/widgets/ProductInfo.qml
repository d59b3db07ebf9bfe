import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// A product tile's head: the picture, the name and the description. Only the POS status greys
// the picture and mutes the name.
Item {
    id: root
    property string name
    property string description
    property string smallPhotoUrl
    property string posStatus
    readonly property bool onSale: posStatus === "Active"

    Item {
        id: picture
        width: 40
        height: 40
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: root.smallPhotoUrl.length === 0 || photo.status !== Image.Ready
            color: root.onSale ? "#E3F4E6" : "#ECECEC"
            AssetImage {
                anchors.centerIn: parent
                width: 26
                height: 26
                asset: root.onSale ? "assets/icons/active_product_default.png"
                                   : "assets/icons/sold_out_product_default.png"
            }
        }
        Image {
            id: photo
            anchors.fill: parent
            visible: false
            source: root.smallPhotoUrl
            sourceSize.width: 80
            sourceSize.height: 80
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            id: circle
            anchors.fill: parent
            radius: width / 2
            visible: false
        }
        OpacityMask {
            id: rounded
            anchors.fill: parent
            source: photo
            maskSource: circle
            visible: photo.status === Image.Ready && root.onSale
        }
        // Off sale: the photo keeps its lightness and takes the text colour's hue.
        Colorize {
            anchors.fill: parent
            source: rounded
            hue: Theme.colors.onBackground.hslHue < 0 ? 0 : Theme.colors.onBackground.hslHue
            saturation: Theme.colors.onBackground.hslSaturation
            lightness: 0
            visible: photo.status === Image.Ready && !root.onSale
        }
    }

    Column {
        anchors.left: picture.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        StyledText {
            objectName: "productName"
            width: parent.width
            text: root.name
            textStyle: Theme.text.titleSmall
            color: root.onSale ? Theme.colors.onBackground : Theme.colors.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        StyledText {
            objectName: "productDescription"
            width: parent.width
            visible: root.description.length > 0
            text: root.description
            textStyle: Theme.text.bodySmall
            color: Theme.colors.lightColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
