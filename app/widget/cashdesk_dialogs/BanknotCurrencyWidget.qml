import QtQuick
import Quorvel

// One denomination: its value, minus, the count field, plus, and the row's total.
Item {
    id: root
    // { value, count, hasDigits, total } of the counting store.
    property var row
    signal step(int step)
    signal typed(int count)

    implicitHeight: 44

    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        text: root.row.value
        textStyle: Theme.text.titleMedium
    }
    Row {
        x: 48
        anchors.verticalCenter: parent.verticalCenter
        // The buttons' tap targets reach 8 beyond them, up to the field.
        spacing: 8
        StepButton {
            objectName: "minus"
            asset: "assets/icons/minus.png"
            onTapped: root.step(-1)
        }
        CustomTextField {
            id: countField
            objectName: "countField"
            width: 72
            inputFormatter: "numbers"
            maxLength: 5
            inputMethodHints: Qt.ImhDigitsOnly
            Component.onCompleted: {
                inputItem.horizontalAlignment = TextInput.AlignHCenter;
                text = String(root.row.count);
                inputItem.remember();
            }
            onChanged: edited => root.typed(parseInt(edited === "" ? "0" : edited, 10))
        }
        StepButton {
            objectName: "plus"
            asset: "assets/icons/plus.png"
            onTapped: root.step(1)
        }
    }
    StyledText {
        objectName: "rowTotal"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.total
    }

    // A new count shows in plain digits with the cursor at its end: typed leading zeros go.
    onRowChanged: {
        const shown = String(row.count);
        if (countField.text !== shown) {
            countField.text = shown;
            countField.inputItem.cursorPosition = shown.length;
            countField.inputItem.remember();
        }
    }

    component StepButton: Rectangle {
        property string asset
        signal tapped
        width: 32
        height: 32
        radius: 16
        color: mouse.pressed ? Theme.colors.lightBackground2 : Theme.colors.lightBackground1
        AssetImage {
            anchors.centerIn: parent
            width: 16
            height: 16
            asset: parent.asset
            tinted: true
            tint: Theme.colors.onBackground
        }
        // The padded tap target: 48 by 48 around the 32 px circle.
        MouseArea {
            id: mouse
            anchors.centerIn: parent
            width: 48
            height: 48
            onClicked: parent.tapped()
        }
    }
}
