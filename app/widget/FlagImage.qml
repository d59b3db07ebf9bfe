import QtQuick
import Quorvel

// A language's flag at the image's own size, framed by a thin grey line with corners of 3.
Item {
    id: root
    property string languageCode

    implicitWidth: flag.implicitWidth
    implicitHeight: flag.implicitHeight

    Image {
        id: flag
        anchors.fill: parent
        source: "qrc:/assets/icons/flag_" + root.languageCode + ".png"
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: parent
        radius: 3
        color: "transparent"
        border.width: 0.35
        border.color: Theme.flagBorder
    }
}
