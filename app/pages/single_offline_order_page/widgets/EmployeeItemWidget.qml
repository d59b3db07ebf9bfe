import QtQuick
import QtQuick.Layouts
import Quorvel

// One employee to pick: a round avatar with the first letter of the first name, the full name and,
// when picked, a check mark.
Rectangle {
    id: root
    property var employee: ({})
    property color avatarColor: Theme.colors.primary
    property bool isSelected: false
    signal select(var id)

    objectName: "employee" + employee.id
    implicitHeight: 56
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: isSelected ? Theme.colors.primary : Theme.colors.lightColor

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.select(root.employee.id)
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 16
        spacing: 12
        Rectangle {
            objectName: "employeeAvatar"
            implicitWidth: 36
            implicitHeight: 36
            radius: 18
            color: root.avatarColor
            StyledText {
                anchors.centerIn: parent
                text: root.employee.letter || ""
                textStyle: Theme.text.titleMedium
                color: Theme.textOn(root.avatarColor)
            }
        }
        StyledText {
            Layout.fillWidth: true
            text: root.employee.fullName || ""
            textStyle: Theme.text.bodyLarge
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Canvas {
            objectName: "employeeCheck"
            visible: root.isSelected
            implicitWidth: 20
            implicitHeight: 20
            readonly property color stroke: Theme.colors.primary
            onStrokeChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                ctx.strokeStyle = stroke;
                ctx.lineWidth = 2.5;
                ctx.lineCap = "round";
                ctx.lineJoin = "round";
                ctx.beginPath();
                ctx.moveTo(3, 10.5);
                ctx.lineTo(8, 15.5);
                ctx.lineTo(17, 5);
                ctx.stroke();
            }
        }
    }
}
