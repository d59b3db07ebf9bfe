import QtQuick
import QtQuick.Controls
import Quorvel

// The app-bar buttons of the orders board: a strip of tiles that can be dragged into a new
// order and switched on or off, under the panel's name in the interface language.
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

    // Wider than the panel on small screens: it scrolls by its bar (a drag on the strip moves
    // a tile, so the strip itself does not flick).
    Flickable {
        id: strip
        objectName: "orderTypesStrip"
        width: parent.width
        height: 148 + 12
        contentWidth: Math.max(width, entries.length * root.stride)
        contentHeight: 148
        clip: true
        interactive: false
        ScrollBar.horizontal: ScrollBar {
            objectName: "orderTypesScrollBar"
            policy: strip.contentWidth > strip.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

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
