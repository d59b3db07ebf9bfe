import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// One preset of the cooking-time picker: a circle with the minutes ("+" before them while an
// order being edited gets them added), or the custom choice for 0. Filled in the accent yellow
// while selected, with the label that reads on it.
AbstractButton {
    id: root
    focusPolicy: Qt.NoFocus
    property int minutes: 1
    property bool selected: false
    property bool isEdit: false
    property var tapAction: null

    readonly property string labelText: minutes === 0
        ? qsTr("receiptsFilterType.custom")
        : qsTr("keywords.minute").replace("{}", (isEdit ? "+" : "") + minutes)

    implicitWidth: 100
    implicitHeight: 100
    hoverEnabled: true
    onClicked: if (tapAction) tapAction(minutes)

    background: Rectangle {
        radius: width / 2
        color: root.selected ? Theme.accent : "transparent"
        border.width: 1.5
        border.color: root.selected ? Theme.accent : Theme.colors.lightText
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.withOpacity(Theme.accent, 0.3)
            visible: !root.selected && (root.hovered || root.down)
        }
    }
    // The label keeps to the square inside the circle, so no language's name reaches its edge;
    // a word too long for it is set smaller.
    padding: Math.ceil(width * (1 - Math.SQRT1_2) / 2) + 2
    contentItem: StyledText {
        objectName: "presetLabel"
        text: root.labelText
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        maximumLineCount: 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textStyle: Theme.text.titleMedium
        color: root.selected ? Theme.textOn(Theme.accent)
               : root.hovered || root.down ? Theme.colors.onBackground : Theme.colors.textColor
        wrapMode: Text.WordWrap
    }
}
