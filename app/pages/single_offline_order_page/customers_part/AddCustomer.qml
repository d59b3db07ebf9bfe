import QtQuick
import Quorvel

// The add/edit customer form of the order pages: saves through the page's customer store,
// cancel leaves the form through the same store; free space below for the on-screen keyboard.
Item {
    id: root
    required property CustomerState customerState
    property var customer: undefined
    property bool isLoading: false

    CustomerForm {
        objectName: "customerForm"
        anchors.fill: parent
        customer: root.customer
        isLoading: root.isLoading
        bottomSpace: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
        onSave: form => root.customerState.saveFrom(form)
        onCancel: form => root.customerState.closeForm()
    }
}
