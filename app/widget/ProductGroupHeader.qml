import QtQuick
import Quorvel

// The header of one course: a Roman numeral badge and a line. Black when drawn for a receipt.
Item {
    id: root
    property int index: 0
    property bool isSelected: false
    property bool isForPrint: false
    signal tapped()
    signal deleteRequested()

    readonly property color tint: isForPrint ? "black" : (isSelected ? Theme.accent : Theme.colors.lightColor1)

    implicitHeight: 24
    implicitWidth: 200

    Rectangle {
        id: badge
        objectName: "groupBadge"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(20, numeral.implicitWidth + 8)
        height: Math.max(20, numeral.implicitHeight)
        radius: 4
        color: root.tint
        Text {
            id: numeral
            objectName: "groupNumeral"
            anchors.centerIn: parent
            text: RomanNumerals.of(root.index + 1)
            color: Theme.textOn(root.tint)
            font.bold: true
            textFormat: Text.PlainText
        }
    }
    Rectangle {
        anchors.left: badge.right
        anchors.right: deleteButton.visible ? deleteButton.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: root.tint
    }
    Rectangle {
        id: deleteButton
        objectName: "groupDeleteButton"
        visible: root.isSelected && root.index > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: Theme.colors.red
        Text {
            anchors.centerIn: parent
            text: "\u2715"
            color: Theme.textOn(Theme.colors.red)
            textFormat: Text.PlainText
        }
        TapHandler { onTapped: root.deleteRequested() }
    }
    // A tap on the delete button is not also a tap on the header.
    TapHandler {
        onTapped: eventPoint => {
            const p = deleteButton.mapFromItem(root, eventPoint.position);
            if (!deleteButton.visible || !deleteButton.contains(p))
                root.tapped();
        }
    }
}
