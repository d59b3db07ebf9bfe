import QtQuick
import Quorvel

// The round accent button that starts a new course below a line.
Rectangle {
    id: root
    signal tapped()

    implicitWidth: 24
    implicitHeight: 24
    radius: width / 2
    color: Theme.accent

    AssetImage {
        anchors.centerIn: parent
        width: 14
        height: 14
        asset: "assets/icons/plus.png"
        tint: Theme.textOn(root.color)
        tinted: true
    }
    TapHandler { onTapped: root.tapped() }
}
