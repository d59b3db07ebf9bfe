import QtQuick
import Quorvel

// The actions menu of an order page: print, split, reassign and cancel, offered by what the
// store's order is now and what lines it had when the page opened it. Reports the value of the
// chosen entry (0 print, 1 split, 2 reassign, 3 cancel). A screen with its own rules hands in
// entriesAction, which returns the entries ({ value, label, icon, isDanger }) when the menu opens.
PopupButton {
    id: root
    required property OrderStoreBase orderStore
    property var entriesAction: null
    property var entries: []
    signal selected(int value)

    readonly property int rowHeight: 48
    // Shown only while the order offers an entry (a new order has none): a mark that opens nothing
    // promises what it cannot do. Read again as the order changes.
    readonly property bool offersEntries: {
        if (!orderStore)
            return false;
        orderStore.orderId;
        orderStore.orderStatus;
        orderStore.paymentStatus;
        return (entriesAction ? entriesAction() : EditMenu.entries(orderStore)).length > 0;
    }
    visible: offersEntries
    panelSize: Qt.size(220, entries.length * rowHeight + 16)
    hasContent: entries.length > 0
    onAboutToOpen: entries = entriesAction ? entriesAction() : EditMenu.entries(orderStore)

    AssetImage {
        width: 32
        height: 32
        asset: "assets/icons/actions.png"
    }

    content: Column {
        topPadding: 8
        Repeater {
            model: root.entries
            delegate: Item {
                required property var modelData
                objectName: "editEntry" + modelData.value
                width: 220
                height: root.rowHeight
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.closeWithValue(modelData.value);
                        root.selected(modelData.value);
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    spacing: 12
                    AssetImage {
                        width: 24
                        height: 24
                        asset: modelData.icon
                        tinted: modelData.isDanger
                        tint: Theme.colors.red
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(modelData.label)
                        textStyle: Theme.text.bodyLarge
                        color: modelData.isDanger ? Theme.colors.red : textStyle.color
                    }
                }
            }
        }
    }
}
