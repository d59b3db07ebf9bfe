import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// Whose orders the board shows: the current owner filter, under "my orders" the cash desk's
// business entity, and a menu of both choices.
Item {
    id: root
    objectName: "ownerFilterMenu"
    property var pageState: null
    readonly property var filterState: Stores.orders ? Stores.orders.ordersFilterState : null
    readonly property string current: filterState ? filterState.boardFilterType : "MY_ORDERS"
    readonly property var labels: ({ ALL_ORDERS: qsTr("boardOrderType.ALL_ORDERS"), MY_ORDERS: qsTr("boardOrderType.MY_ORDERS") })

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Row {
        id: face
        spacing: 8
        Column {
            anchors.verticalCenter: parent.verticalCenter
            StyledText {
                objectName: "ownerFilterLabel"
                text: root.labels[root.current] || ""
                textStyle: Theme.text.headlineSmall
            }
            StyledText {
                objectName: "businessEntityName"
                visible: root.current === "MY_ORDERS"
                text: root.pageState ? root.pageState.businessEntityName : ""
                textStyle: Theme.text.bodySmall
                color: Theme.colors.lightColor1
            }
        }
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            asset: "assets/icons/arrow_down.png"
            tinted: true
            tint: Theme.colors.textColor
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.open()
    }

    Popup {
        id: menu
        objectName: "ownerFilterPopup"
        y: 40
        // A list that has to flip or move up stops at the popup layer's top, below the message band.
        topMargin: Overlay.overlay ? Overlay.overlay.y : 0
        padding: 8
        background: Rectangle {
            radius: 12
            color: Theme.styles.popupMenuColor
            border.color: Theme.styles.dividerColor
        }
        contentItem: Column {
            Repeater {
                model: ["ALL_ORDERS", "MY_ORDERS"]
                delegate: Item {
                    required property string modelData
                    objectName: "ownerChoice_" + modelData
                    width: 220
                    height: 44
                    StyledText {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.labels[parent.modelData]
                        textStyle: Theme.text.titleMedium
                    }
                    ThemedRadio {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: parent.modelData === root.current
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            menu.close();
                            if (Stores.orders)
                                Stores.orders.changeBoardFilter(parent.modelData);
                        }
                    }
                }
            }
        }
    }
}
