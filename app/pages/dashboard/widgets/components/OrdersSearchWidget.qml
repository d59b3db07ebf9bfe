import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The search field above the board: no room while the search is hidden; shown, it starts
// empty, takes the focus and hands every change of its text to the search store.
Item {
    id: root
    objectName: "ordersSearchWidget"
    readonly property var searchState: Stores.orders ? Stores.orders.ordersSearchState : null
    readonly property bool active: !!searchState && searchState.isSearchActive
    readonly property alias field: field

    implicitHeight: active ? field.implicitHeight + 16 : 0
    height: implicitHeight
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    onActiveChanged: {
        if (active) {
            field.text = "";
            field.inputItem.forceActiveFocus();
        } else {
            field.inputItem.focus = false;
        }
    }

    CustomTextField {
        id: field
        objectName: "ordersSearchField"
        x: 8
        y: 8
        width: parent.width - 16
        hint: " " + qsTr("search.hint")
        prefixIcon: "assets/icons/Search-two-tone.png"
        suffixIcon: "assets/icons/Close-Square-two-tone.png"
        onSuffixTapped: if (root.searchState) root.searchState.cancelSearch()
        onChanged: text => { if (root.active) root.searchState.updateQuery(text) }
    }
}
