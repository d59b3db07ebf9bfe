import QtQuick
import Quorvel

// Shows or hides the board's search field.
AppBarTile {
    id: root
    readonly property var searchState: Stores.orders ? Stores.orders.ordersSearchState : null
    readonly property bool active: !!searchState && searchState.isSearchActive
    objectName: "searchButton"
    label: qsTr(active ? "search.hide" : "search.show")
    wordPerLine: true
    picture: Item {
        width: 32
        height: 32
        AssetImage {
            anchors.fill: parent
            visible: !root.active
            asset: "assets/icons/Search-two-tone.png"
            tinted: true
            tint: Theme.colors.textColor
        }
        AssetImage {
            anchors.fill: parent
            visible: root.active
            asset: "assets/icons/Close-Square-two-tone.png"
            tinted: true
            tint: Theme.colors.textColor
        }
    }
    onTapped: {
        if (!searchState)
            return;
        if (active)
            searchState.cancelSearch();
        else
            searchState.activateSearch();
    }
}
