import QtQuick
import Quorvel

// A new order of one type: its icon above its label.
AppBarTile {
    id: root
    // Delivery, DineIn, PickUp, Quick or Online.
    property string type
    property var tapAction: null
    readonly property var faces: ({
        Delivery: ["assets/icons/Delivery_color.png", "orderType.delivery"],
        DineIn: ["assets/icons/Dine_in.png", "orderType.dineIn"],
        PickUp: ["assets/icons/Pick_up.png", "orderType.pickUp"],
        Quick: ["assets/icons/quick.png", "orderType.quick"],
        Online: ["assets/icons/Dine_in.png", "orderType.online"]
    })
    objectName: "createOrderButton_" + type
    label: faces[type] ? qsTr(faces[type][1]) : ""
    picture: AssetImage {
        width: 32
        height: 32
        asset: root.faces[root.type] ? root.faces[root.type][0] : ""
    }
    onTapped: if (tapAction) tapAction(type)
}
