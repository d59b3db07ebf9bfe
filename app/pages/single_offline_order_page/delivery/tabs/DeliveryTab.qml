import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The delivery form of the delivery screen: street, entrance, zone, courier, note and the zone's
// fee. Every change of a text and every choice writes the whole form into the order (the store's
// onAddDelivery). Street and entrance come from the customer's saved addresses when there are
// any (read-only then); the fields follow the order when an address row writes them.
Flickable {
    id: root
    // The screen's DeliveryOrderPageState.
    property DeliveryOrderPageState page: null
    readonly property DeliveryOrderState store: page ? page.store : null

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    function update() {
        if (root.store)
            root.store.onAddDelivery(entranceField.text, noteField.text, streetField.text);
    }

    ColumnLayout {
        id: column
        y: 16
        width: root.width
        spacing: 16

        CustomTextField {
            id: streetField
            objectName: "streetField"
            readonly property string given: root.page ? root.page.street : ""
            Layout.fillWidth: true
            label: qsTr("deliveryTab.streetName")
            maxLength: 64
            readOnly: root.page !== null && root.page.hasSavedAddresses
            Component.onCompleted: text = given
            onGivenChanged: if (text !== given) text = given
            onChanged: root.update()
            onEditingComplete: if (!entranceField.readOnly) entranceField.inputItem.forceActiveFocus()
        }
        CustomTextField {
            id: entranceField
            objectName: "entranceField"
            readonly property string given: root.page ? root.page.entrance : ""
            Layout.fillWidth: true
            label: qsTr("deliveryTab.enterance")
            maxLength: 64
            readOnly: root.page !== null && root.page.hasSavedAddresses
            Component.onCompleted: text = given
            onGivenChanged: if (text !== given) text = given
            onChanged: root.update()
        }
        DropDownButton {
            objectName: "zoneDropDown"
            Layout.fillWidth: true
            faceText: root.page && root.page.zoneName.length > 0 ? root.page.zoneName
                                                                 : qsTr("deliveryTab.deliveryZone")
            faceIsHint: root.page === null || root.page.zoneName.length === 0
            items: root.store ? root.store.deliveryZones.map((zone, i) => ({ name: zone.name, index: i })) : []
            textOf: item => item.name
            keyOf: item => item.index
            chooseAction: item => root.store.chooseZone(item.index, entranceField.text, noteField.text,
                                                        streetField.text)
        }
        DropDownButton {
            objectName: "courierDropDown"
            Layout.fillWidth: true
            faceText: root.page && root.page.courierName.length > 0 ? root.page.courierName
                                                                    : qsTr("deliveryTab.courier")
            faceIsHint: root.page === null || root.page.courierName.length === 0
            items: root.store ? root.store.couriers.map((courier, i) => ({ name: courier.name, index: i })) : []
            textOf: item => item.name
            keyOf: item => item.index
            chooseAction: item => root.store.chooseCourier(item.index, entranceField.text, noteField.text,
                                                           streetField.text)
        }
        StyledText {
            text: qsTr("keywords.noteWithPoints")
            textStyle: Theme.text.titleMedium
        }
        NoteField {
            id: noteField
            objectName: "deliveryNote"
            Layout.fillWidth: true
            minLines: 4
            maxLines: 6
            hint: ""
            icon: ""
            note: root.page ? root.page.deliveryNote : ""
            onChanged: root.update()
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.styles.dividerColor
        }
        RowLayout {
            Layout.fillWidth: true
            StyledText {
                Layout.fillWidth: true
                text: qsTr("deliveryTab.deliveryFee")
                textStyle: Theme.text.titleMedium
            }
            StyledText {
                objectName: "formFee"
                text: root.page ? root.page.feeText : ""
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
        }
    }
}
