import QtQuick
import Quorvel

// Switches the employee: the change-user action.
AppBarTile {
    property var tapAction: null
    objectName: "switchUserButton"
    label: qsTr("keywords.switchAccounts")
    wordPerLine: true
    picture: AssetImage {
        width: 24
        height: 24
        asset: "assets/icons/2-User-two-tone.png"
        tinted: true
        tint: Theme.colors.textColor
    }
    onTapped: if (tapAction) tapAction()
}
