import QtQuick
import Quorvel

// The addresses entered so far, read-only, each with its delete button; as tall as its rows.
Column {
    id: root
    property var addresses: []
    signal remove(int index)

    spacing: 8

    Repeater {
        model: root.addresses
        delegate: Column {
            required property var modelData
            required property int index
            width: root.width
            spacing: 8

            Row {
                spacing: 8
                Column {
                    spacing: 8
                    CustomTextField {
                        width: root.width - 52
                        label: qsTr("addCustomerPage.streetName")
                        text: modelData.address || ""
                        readOnly: true
                    }
                    CustomTextField {
                        width: root.width - 52
                        label: qsTr("addCustomerPage.entranceApartment")
                        text: modelData.details || ""
                        readOnly: true
                    }
                }
                CustomerAddressButton {
                    isDelete: true
                    onClicked: root.remove(index)
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.styles.dividerColor
            }
        }
    }
}
