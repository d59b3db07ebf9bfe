import QtQuick
import Quorvel

// The board app bar's buttons; a change of the row cross-fades.
Row {
    id: root
    property var pageState: null
    property var shownRow: pageState ? pageState.buttonRow : []
    rightPadding: 8

    Connections {
        target: root.pageState
        function onAppBarChanged() {
            if (JSON.stringify(root.pageState.buttonRow) !== JSON.stringify(root.shownRow))
                crossFade.restart();
        }
    }
    SequentialAnimation {
        id: crossFade
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: 150 }
        ScriptAction { script: root.shownRow = root.pageState.buttonRow }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 150 }
    }

    Repeater {
        model: root.shownRow
        delegate: Item {
            required property string modelData
            readonly property bool spaced: modelData !== root.pageState.lastActiveButton
            width: button.width + (spaced ? 8 : 0)
            height: button.height
            Loader {
                id: button
                sourceComponent: {
                    switch (parent.modelData) {
                    case "Search": return searchButton;
                    case "Filter": return filterButton;
                    case "Cashbox": return cashboxButton;
                    case "SwitchUser": return switchUserButton;
                    default: return createOrderButton;
                    }
                }
                property string buttonName: parent.modelData
            }
        }
    }

    Component {
        id: searchButton
        SearchButton {}
    }
    Component {
        id: filterButton
        OrdersFilterButton {}
    }
    Component {
        id: cashboxButton
        CashboxOpenButton {
            tapAction: () => root.pageState.openCashDrawer()
        }
    }
    Component {
        id: switchUserButton
        SwitchUserButton {
            tapAction: () => root.pageState.changeUser()
        }
    }
    Component {
        id: createOrderButton
        CreateOrderButton {
            type: parent ? parent.buttonName : ""
            tapAction: type => root.pageState.createOrder(type)
        }
    }
}
