import QtQuick
import Quorvel

// Opens the cash drawer on the connected printers (when the drawer setting is on).
AppBarTile {
    property var tapAction: null
    objectName: "cashboxOpenButton"
    label: qsTr("keywords.drawer")
    picture: AssetImage {
        width: 32
        height: 32
        asset: "assets/icons/svg/cashdesk.svg"
    }
    onTapped: if (tapAction) tapAction()
}
