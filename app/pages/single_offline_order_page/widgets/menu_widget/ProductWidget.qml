import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Quorvel

// One product tile: the picture, the name and the end price. Only a product active on the POS
// channel takes a tap; a sold-out one is shown greyed.
Rectangle {
    id: root
    property var productId
    property string name
    property string priceText
    property string smallPhotoUrl
    property string posStatus
    property bool tappable: false
    readonly property bool active: posStatus === "Active"
    signal tapped

    objectName: "menuProduct_" + productId
    radius: 10
    color: Theme.colors.cardBackground
    border.width: 1
    border.color: Theme.colors.lightBackground1

    Item {
        id: picture
        x: 8
        width: 64
        height: 64
        anchors.verticalCenter: parent.verticalCenter

        // The default picture, also while the photo loads or when it cannot be fetched.
        Rectangle {
            anchors.fill: parent
            radius: 32
            visible: photo.status !== Image.Ready
            color: root.active ? "#E3F4E6" : "#ECECEC"
            AssetImage {
                anchors.centerIn: parent
                width: 40
                height: 40
                asset: root.active ? "assets/icons/active_product_default.png"
                                   : "assets/icons/sold_out_product_default.png"
            }
        }
        Image {
            id: photo
            anchors.fill: parent
            visible: false
            source: root.smallPhotoUrl
            sourceSize.width: 64
            sourceSize.height: 64
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            id: circle
            anchors.fill: parent
            radius: 32
            visible: false
        }
        OpacityMask {
            id: rounded
            anchors.fill: parent
            source: photo
            maskSource: circle
            visible: photo.status === Image.Ready && root.active
        }
        Desaturate {
            anchors.fill: parent
            source: rounded
            desaturation: 1
            opacity: 0.55
            visible: photo.status === Image.Ready && !root.active
        }
    }

    Column {
        anchors.left: picture.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        // Long names (Estonian, Russian) take a second line before they are cut.
        StyledText {
            objectName: "menuProductName"
            width: parent.width
            text: root.name
            textStyle: Theme.text.titleSmall
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        StyledText {
            text: root.priceText
            textStyle: Theme.text.bodyMedium
            color: Theme.colors.secondaryText
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: true
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.tappable) root.tapped()
    }
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 1000
    ToolTip.text: root.name
}
