import QtQuick
import Quorvel

// A titled, bordered table with a header row and one row per item; nothing without items.
Column {
    id: root
    property string title
    property var items: []

    visible: items.length > 0
    height: visible ? implicitHeight : 0
    spacing: 8

    StyledText {
        text: root.title
        textStyle: Theme.text.titleMedium
    }
    Rectangle {
        width: root.width
        height: rows.implicitHeight + 2
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.lightBackground1
        clip: true
        Column {
            id: rows
            x: 1
            y: 1
            width: parent.width - 2
            IngredientsTableRow {
                width: rows.width
                header: true
            }
            Repeater {
                model: root.items
                IngredientsTableRow {
                    required property var modelData
                    width: rows.width
                    name: modelData.name
                    quantityText: modelData.quantityText
                }
            }
        }
    }
}
