import QtQuick
import Quorvel

// The round accent button that starts a new course below a line; the tap target around the
// small circle is finger-sized.
Item {
    id: root
    signal tapped()

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        anchors.centerIn: parent
        width: 24
        height: 24
        radius: width / 2
        color: Theme.accent

        AssetImage {
            anchors.centerIn: parent
            width: 14
            height: 14
            asset: "assets/icons/plus.png"
            tint: Theme.textOn(Theme.accent)
            tinted: true
        }
    }
    TapHandler { onTapped: root.tapped() }
}
