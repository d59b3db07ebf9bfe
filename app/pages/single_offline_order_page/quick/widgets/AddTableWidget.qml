import QtQuick
import QtQuick.Layouts
import Quorvel

// The quick receipt's table control: a button that attaches the branch's first table or removes
// the attached one (offered while the order is unpaid and the branch has tables), and, while a
// table is attached, the table and guest-number drop-downs (locked once the order is paid).
ColumnLayout {
    id: root
    property QuickOrderPageState page: null
    readonly property QuickOrderState store: page ? page.store : null
    readonly property bool attached: store !== null && store.isTableAttached

    spacing: 8

    Item {
        objectName: "tableButton"
        visible: root.page !== null && root.page.showsTableButton
        Layout.preferredWidth: tableButtonRow.implicitWidth
        Layout.preferredHeight: visible ? tableButtonRow.implicitHeight : 0
        Row {
            id: tableButtonRow
            spacing: 8
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                asset: root.attached ? "assets/icons/cancel_circle.png" : "assets/icons/add_circle.png"
            }
            StyledText {
                objectName: "tableButtonText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.attached ? qsTr("newOrderPage.removeTable") : qsTr("newOrderPage.addTable")
                textStyle: Theme.text.titleMedium
                color: root.attached ? Theme.colors.red : Theme.colors.blue
            }
        }
        TapHandler { onTapped: root.page.toggleTable() }
    }

    RowLayout {
        objectName: "tableDrops"
        visible: root.attached
        Layout.fillWidth: true
        spacing: 12
        DropDownButton {
            objectName: "tableDropDown"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.page.isPaid
            faceText: root.store && root.store.selectedTable ? root.store.selectedTable.name : ""
            items: root.store ? root.store.tables : []
            textOf: table => table.name
            keyOf: table => table.id
            chooseAction: table => root.store.chooseTable(table.id)
        }
        DropDownButton {
            objectName: "guestsDropDown"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.page.isPaid
            faceText: root.store ? String(root.store.selectedGuestNumber) : ""
            items: root.page ? root.page.guestNumbers : []
            chooseAction: guests => root.store.chooseGuestNumber(guests)
        }
    }
}
