import QtQuick
import Quorvel

// A kitchen-station chip of the list layout (id -1: all stations).
ListFilterChip {
    id: chip
    property var station
    objectName: "stationChip_" + station.id
    StyledText {
        text: chip.station.name
        textStyle: Theme.text.bodyMedium
        font.weight: Font.Bold
        color: chip.labelColor
    }
}
