import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The employee drop-down of the filter panel: the chosen employee's full name, or the hint;
// a tap opens the offered employees below the field.
Column {
    id: root
    property var employees: []
    property string selectedName
    property var selectAction: null

    objectName: "employesField"
    spacing: 8

    StyledText {
        text: qsTr("orderCustomFilter.employee")
        textStyle: Theme.text.titleSmall
        font.weight: Font.Medium
    }
    Rectangle {
        id: field
        objectName: "employesFieldBox"
        width: root.width
        height: 48
        radius: 8
        color: Theme.colors.fieldBackground
        border.width: 1
        border.color: menu.visible ? Theme.focusBorder : Theme.styles.inputBorder

        StyledText {
            objectName: "employesFieldText"
            x: 16
            width: parent.width - 56
            anchors.verticalCenter: parent.verticalCenter
            text: root.selectedName.length > 0 ? root.selectedName : qsTr("shiftPage.name")
            color: root.selectedName.length > 0 ? Theme.colors.onBackground : Theme.styles.hintColor
            elide: Text.ElideRight
        }
        AssetImage {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            asset: "assets/icons/Arrow-Down-2-two-tone.png"
            tinted: true
            tint: Theme.styles.iconColor
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: menu.open()
        }

        Popup {
            id: menu
            objectName: "employesMenu"
            y: field.height + 4
            // A list that has to flip or move up stops at the popup layer's top, below the message band.
            topMargin: Overlay.overlay ? Overlay.overlay.y : 0
            width: field.width
            height: Math.min(list.contentHeight + 16, 260)
            padding: 8
            background: Rectangle {
                radius: 8
                color: Theme.styles.popupMenuColor
                border.width: 1
                border.color: Theme.colors.lightBackground1
            }
            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: root.employees
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    objectName: "employee_" + index
                    width: list.width
                    height: 44
                    radius: 6
                    color: mouse.containsMouse ? Theme.colors.lightBackground : "transparent"
                    StyledText {
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            menu.close();
                            if (root.selectAction)
                                root.selectAction(index);
                        }
                    }
                }
            }
        }
    }
}
