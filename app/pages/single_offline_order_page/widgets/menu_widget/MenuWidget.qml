import QtQuick
import QtQuick.Layouts
import Quorvel

// The menu pane of the order screens: the header, then the categories and products as a list
// or as a grid, as the app-wide layout choice says. A tapped product that is active on the POS
// channel goes to the order screen's dish-select action.
Rectangle {
    id: root
    objectName: "menuWidget"
    // The order screen's dish-select action; called with the picked product.
    property var dishSelect: null
    property MenuState menu: Stores.menu
    readonly property MenuWidgetState pickerState: widgetState

    color: Theme.colors.background

    MenuWidgetState {
        id: widgetState
        menu: root.menu
    }
    Component.onCompleted: widgetState.init()

    function pick(row) {
        if (root.dishSelect)
            root.dishSelect(widgetState.productAt(row));
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        MenuHeader {
            Layout.fillWidth: true
            menu: root.menu
            onSearchChanged: text => widgetState.setSearchText(text)
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.menu && !root.menu.isMenuAsList ? gridLayout : listLayout
        }
    }

    Component {
        id: listLayout
        MenuListView {
            pickerState: widgetState
            onPicked: row => root.pick(row)
        }
    }
    Component {
        id: gridLayout
        MenuGridView {
            pickerState: widgetState
            onPicked: row => root.pick(row)
        }
    }
}
