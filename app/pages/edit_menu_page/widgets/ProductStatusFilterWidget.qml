import QtQuick
import Quorvel

// One channel's group of the filter panel: its title and a button per choice.
Column {
    id: root
    property string title
    property var chooseAction: null
    property string edited
    property var choices: []

    spacing: 12
    StyledText {
        text: root.title
        textStyle: Theme.text.titleSmall
        font.weight: Font.Medium
    }
    Row {
        spacing: 10
        Repeater {
            model: root.choices
            ProductStatusButton {
                required property string modelData
                edited: root.edited
                choice: modelData
                chooseAction: root.chooseAction
            }
        }
    }
}
