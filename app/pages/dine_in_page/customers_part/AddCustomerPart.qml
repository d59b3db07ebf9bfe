import QtQuick
import Quorvel

// The add/edit customer form of the new-order screen: first name up to 64 characters; save
// creates (add) or updates (edit) the customer and selects it, which closes the form; cancel
// closes it without saving.
Item {
    id: root
    // The screen's NewOrderState.
    required property QtObject newOrderState
    property var customer: undefined

    NewOrderCustomersState {
        id: customers
        newOrderState: root.newOrderState
    }

    CustomerForm {
        objectName: "customerForm"
        width: parent.width * 2 / 3
        height: parent.height
        customer: root.customer
        firstNameMaxLength: 64
        isLoading: root.newOrderState.loadingState.isLoading
        onSave: form => customers.saveFrom(form)
        onCancel: form => customers.cancelForm(form)
    }
}
