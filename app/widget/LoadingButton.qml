import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The coloured button with a busy state. A tap runs pressAction only while neither disabled nor
// loading, and only when it was aimed at this button (TapGuard: not one that just moved under the
// finger); a long press runs longPressAction in every state, and its presence alone keeps the
// button in its enabled colours.
Button {
    id: control
    // A press leaves the keyboard focus where it was: no typed key can press a button, the
    // buttons of a hidden tab included. The other buttons of the screens do the same.
    focusPolicy: Qt.NoFocus
    property var pressAction: null
    property var longPressAction: null
    property bool isLoading: false
    property bool isDisabled: false
    property bool fullWidth: false
    property string buttonColor: "GREEN"
    property string buttonSize: "SMALL"
    // Content instead of the text, when given.
    property Component child: null

    readonly property bool tapEnabled: pressAction !== null && !isDisabled && !isLoading
    readonly property bool looksEnabled: tapEnabled || longPressAction !== null
    readonly property buttonStyle buttonStyleValue: {
        // Read again when the theme changes: a button that stays on screen, as the board's do,
        // takes the new theme's colours at once.
        Theme.isDarkMode;
        return Theme.buttonStyle(buttonColor, buttonSize, !looksEnabled);
    }
    // The label's colour, for content given as child.
    readonly property color labelColor: buttonStyleValue.foreground

    enabled: looksEnabled
    hoverEnabled: true
    horizontalPadding: buttonStyleValue.horizontalPadding
    verticalPadding: buttonStyleValue.verticalPadding
    implicitWidth: fullWidth && parent ? parent.width : implicitContentWidth + leftPadding + rightPadding
    font: Theme.buttonFont

    onClicked: if (tapEnabled && TapGuard.takes(control)) pressAction()
    Component.onCompleted: TapGuard.watch(control)
    onPressAndHold: if (longPressAction !== null) longPressAction()

    contentItem: Item {
        implicitWidth: isLoading ? spinner.implicitWidth : (child ? loader.implicitWidth : label.implicitWidth)
        implicitHeight: Math.max(spinner.implicitHeight, child ? loader.implicitHeight : label.implicitHeight)

        BusyIndicator {
            id: spinner
            anchors.centerIn: parent
            implicitWidth: 16
            implicitHeight: 16
            padding: 0
            running: control.isLoading
            visible: control.isLoading
        }
        Text {
            id: label
            anchors.centerIn: parent
            visible: !control.isLoading && !control.child
            text: control.text
            font: control.font
            color: control.buttonStyleValue.foreground
            textFormat: Text.PlainText
        }
        Loader {
            id: loader
            anchors.centerIn: parent
            visible: !control.isLoading
            sourceComponent: control.child
        }
    }

    background: Rectangle {
        radius: control.buttonStyleValue.radius
        color: control.buttonStyleValue.background
        border.width: 1
        border.color: control.buttonStyleValue.border
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.buttonStyleValue.overlay
            visible: control.enabled && (control.hovered || control.down)
        }
    }
}
