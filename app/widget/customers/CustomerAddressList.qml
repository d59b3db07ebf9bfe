import QtQuick
import QtQuick.Layouts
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

            RowLayout {
                width: parent.width
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    CustomTextField {
                        Layout.fillWidth: true
                        label: qsTr("addCustomerPage.streetName")
                        text: modelData.address || ""
                        readOnly: true
                    }
                    CustomTextField {
                        Layout.fillWidth: true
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
