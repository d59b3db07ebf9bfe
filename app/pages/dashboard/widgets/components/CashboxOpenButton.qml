import QtQuick
import Quorvel

// Opens the cash drawer on the connected printers (when the drawer setting is on).
AppBarTile {
    property var tapAction: null
    objectName: "cashboxOpenButton"
    label: qsTr("keywords.drawer")
    picture: Image {
        width: 32
        height: 32
        sourceSize: Qt.size(32, 32)
        source: "qrc:/assets/icons/svg/cashdesk.svg"
    }
    onTapped: if (tapAction) tapAction()
}
