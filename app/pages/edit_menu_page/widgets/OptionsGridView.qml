import QtQuick
import Quorvel

// The options tab's grid: 3 columns from 1100 logical px.
RefreshableGrid {
    id: grid
    property EditMenuState editMenuState
    property real windowWidth: width

    objectName: "editMenuOptionsGrid"
    cellWidth: width / EditMenuRules.optionColumns(windowWidth)
    cellHeight: EditMenuRules.optionTileHeight + 12
    model: editMenuState.options
    refreshAction: () => grid.editMenuState.startOptionsRefresh()
    delegate: Item {
        id: cell
        required property var model
        width: grid.cellWidth
        height: grid.cellHeight
        // Under the tile's controls: a tap on its body is a tap that no control takes.
        MouseArea {
            anchors.fill: parent
            onClicked: grid.tileBodyTapped()
        }
        OptionItem {
            anchors.fill: parent
            anchors.margins: 6
            option: cell.model
            statusAction: (id, status) => grid.editMenuState.changeOptionStatus(id, status)
        }
    }
    Connections {
        target: grid.editMenuState
        function onOptionsRefreshed() { grid.refreshFinished() }
    }
}
