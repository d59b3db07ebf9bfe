import QtQuick
import Quorvel

// A status chip of the list layout: the group's title and, muted unless selected, its count.
// Both are plain texts side by side.
ListFilterChip {
    id: chip
    property string status
    property int count: 0
    objectName: "statusChip_" + status
    Row {
        StyledText {
            text: chip.title + " ("
            textStyle: Theme.text.bodyMedium
            font.weight: Font.Bold
            color: chip.labelColor
        }
        StyledText {
            objectName: "chipCount"
            text: chip.count
            textStyle: Theme.text.bodyMedium
            font.weight: Font.Bold
            color: chip.selected ? chip.labelColor : Theme.colors.lightText
        }
        StyledText {
            text: ")"
            textStyle: Theme.text.bodyMedium
            font.weight: Font.Bold
            color: chip.selected ? chip.labelColor : Theme.colors.lightText
        }
    }
    property string title
}
