import QtQuick
import QtQuick.Layouts
import Quorvel

// The cooking-time editor of a split part: hours and minutes, each with a minus button, a
// two-digit field and a plus button. The buttons keep the time within 0-12 hours and 0-59
// minutes and never below one minute in all; the fields take the hour and minute input rules.
// A field left empty is filled again (see fixBlankMinutes and fixBlankHours).
RowLayout {
    id: root
    required property int minutes
    required property int hours
    readonly property bool disableMinusMinutes: CookingTimeRules.disableMinusMinutes(hours, minutes)

    signal tapMinutes(int step)
    signal tapHours(int step)
    signal changedMinutes(string text)
    signal changedHours(string text)

    spacing: 0
    layoutDirection: Qt.LeftToRight

    function rewrite() {
        for (const [field, value] of [[hoursField, root.hours], [minutesField, root.minutes]]) {
            field.text = String(value);
            field.inputItem.cursorPosition = field.text.length;
            field.inputItem.remember();
        }
    }
    onHoursChanged: rewrite()
    onMinutesChanged: rewrite()
    Component.onCompleted: rewrite()

    function setField(field, text) {
        field.text = text;
        field.inputItem.cursorPosition = 0;
        field.inputItem.remember();
    }
    function fixBlankMinutes() {
        if (minutesField.text.length > 0)
            return;
        const text = CookingTimeRules.minutesForBlank(hoursField.text);
        root.changedMinutes(text);
        setField(minutesField, text);
    }
    function fixBlankHours() {
        if (hoursField.text.length > 0)
            return;
        root.changedHours("0");
        setField(hoursField, "0");
        const minutes = CookingTimeRules.minutesAfterBlankHours(minutesField.text);
        if (minutes !== minutesField.text) {
            root.changedMinutes(minutes);
            setField(minutesField, minutes);
        }
    }
    function press(signalToRun, step) {
        UiUtils.hideKeyboard();
        hoursField.inputItem.focus = false;
        minutesField.inputItem.focus = false;
        signalToRun(step);
    }

    Connections {
        target: hoursField.inputItem
        function onActiveFocusChanged() {
            if (!hoursField.inputItem.activeFocus)
                root.fixBlankHours();
        }
    }
    Connections {
        target: minutesField.inputItem
        function onActiveFocusChanged() {
            if (!minutesField.inputItem.activeFocus)
                root.fixBlankMinutes();
        }
    }

    Item { Layout.fillWidth: true }

    StepButton {
        objectName: "hoursMinus"
        asset: "assets/icons/minus.png"
        enabled: root.hours !== 0
        onClicked: root.press(root.tapHours, -1)
    }
    CustomTextField {
        id: hoursField
        objectName: "hoursField"
        Layout.preferredWidth: 40
        maxLength: 2
        inputFormatter: "hour"
        inputMethodHints: Qt.ImhDigitsOnly
        onChanged: text => { if (text.length > 0) root.changedHours(text); }
    }
    StyledText {
        Layout.leftMargin: 4
        text: qsTr("splitOrderPage.hour")
        textStyle: Theme.text.bodyMedium
    }
    StepButton {
        objectName: "hoursPlus"
        asset: "assets/icons/plus.png"
        enabled: root.hours !== 12
        onClicked: root.press(root.tapHours, 1)
    }


    StepButton {
        objectName: "minutesMinus"
        asset: "assets/icons/minus.png"
        enabled: !root.disableMinusMinutes
        onClicked: root.press(root.tapMinutes, -1)
    }
    CustomTextField {
        id: minutesField
        objectName: "minutesField"
        Layout.preferredWidth: 40
        maxLength: 2
        inputFormatter: "minute"
        inputMethodHints: Qt.ImhDigitsOnly
        onChanged: text => { if (text.length > 0) root.changedMinutes(text); }
    }
    StyledText {
        Layout.leftMargin: 4
        text: qsTr("splitOrderPage.minute")
        textStyle: Theme.text.bodyMedium
    }
    StepButton {
        objectName: "minutesPlus"
        asset: "assets/icons/plus.png"
        enabled: root.minutes !== 59
        onClicked: root.press(root.tapMinutes, 1)
    }

    // A 40 px circle, the whole of it a finger's target; the gaps keep neighbours apart.
    component StepButton: Item {
        id: button
        property string asset
        signal clicked
        implicitWidth: 40
        implicitHeight: 40
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        opacity: enabled ? 1 : 0.4
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.colors.lightBackground1
            AssetImage {
                anchors.centerIn: parent
                width: 16
                height: 16
                asset: button.asset
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: button.enabled
            onClicked: button.clicked()
        }
    }
}
