import QtQuick
import Quorvel

// The marker of an order whose lines were added, changed or removed.
Item {
    objectName: "isEditedIcon"
    implicitWidth: 34
    implicitHeight: 24
    AssetImage {
        x: 10
        width: 24
        height: 24
        asset: "assets/icons/is_edited.png"
        tinted: true
        tint: Theme.colors.red
    }
}
