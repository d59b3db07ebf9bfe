import QtQuick
import QtQuick.Layouts
import Quorvel

// The right-hand side sheet, shown full screen through showCustomGeneralDialog. A tap outside
// the panel closes it; a tap on the panel that no control takes only drops the keyboard focus.
Item {
    id: root
    property var closeAction: null
    property alias actions: actionsRow.data
    default property alias body: bodyArea.data

    function close() {
        if (closeAction !== null)
            closeAction();
        else
            UiUtils.maybePop();
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.close()
    }

    Item {
        id: panelArea
        x: root.width * 0.18
        y: root.height * 0.05
        width: root.width - x
        height: root.height - y

        Rectangle {
            id: panel
            x: 40
            y: 40
            width: parent.width - 40
            height: parent.height - 40
            color: Theme.colors.background
            radius: 20
            // Only the top-left corner is rounded.
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                width: parent.width - parent.radius
                height: parent.radius
                color: parent.color
            }
            Rectangle {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height - parent.radius
                color: parent.color
            }

            MouseArea {
                anchors.fill: parent
                onClicked: UiUtils.hideKeyboard()
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Item { Layout.preferredHeight: 5 }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    Row {
                        id: actionsRow
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                    }
                }
                Item {
                    id: bodyArea
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }

        CustomCloseButton {
            objectName: "sheetClose"
            x: 0
            y: 0
            tapAction: root.closeAction !== null ? root.closeAction : null
        }
    }
}
