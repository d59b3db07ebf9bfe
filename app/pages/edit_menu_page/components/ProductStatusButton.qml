import QtQuick
import Quorvel

// One choice of a filter group, on the primary colour while it is the group's edited choice.
Rectangle {
    id: root
    property string edited
    property string choice
    property var chooseAction: null
    readonly property bool chosen: edited === choice

    objectName: "filterChoice_" + choice
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 18
    radius: 5
    color: chosen ? Theme.colors.primary : Theme.colors.cardBackground

    StyledText {
        id: label
        objectName: "entryLabel"
        anchors.centerIn: parent
        text: qsTr(EditMenuRules.productFilterKey(root.choice))
        textStyle: Theme.text.bodyMedium
        color: root.chosen ? Theme.textOn(Theme.colors.primary) : Theme.colors.onBackground
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.chooseAction) root.chooseAction(root.choice)
    }
}
