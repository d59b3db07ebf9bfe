import QtQuick
import Quorvel

// The app-bar buttons of the orders board: a strip of tiles that can be dragged into a new
// order and switched on or off. The heading is the fixed, untranslated "Speed Rack".
Column {
    id: root
    objectName: "orderTypesPanel"
    readonly property var buttons: Stores.settings ? Stores.settings.appBarButtonsState : null
    readonly property var entries: buttons ? buttons.orderTypes : []
    readonly property int tileWidth: 136
    readonly property int spacingBetween: 12
    readonly property int stride: tileWidth + spacingBetween
    spacing: 8

    // The slot between tiles nearest to x, from 0 (before the first) to the tile count.
    function slotAt(centreX) {
        return Math.max(0, Math.min(entries.length, Math.round(centreX / stride)));
    }

    SettingsHeading { text: SettingsPageRules.sectionKey(1) }

    Flickable {
        id: strip
        width: parent.width
        height: 148
        contentWidth: Math.max(width, entries.length * root.stride)
        contentHeight: height
        clip: true
        interactive: false

        Repeater {
            model: root.entries
            delegate: OrderTypeItem {
                id: tile
                required property var modelData
                required property int index
                objectName: "orderTypeTile_" + index
                buttonName: modelData.name
                active: modelData.active
                width: root.tileWidth
                height: 148
                z: dragging ? 10 : 0
                Binding on x {
                    when: !tile.dragging
                    value: tile.index * root.stride
                }
                onToggled: root.buttons.changeTypeStatus(modelData.name)
                onDropped: root.buttons.reorder(index, root.slotAt(x + width / 2))
            }
        }
    }
}
