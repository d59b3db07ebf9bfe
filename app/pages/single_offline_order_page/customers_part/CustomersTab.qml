import QtQuick
import Quorvel

// The right view of an order screen's CUSTOMERS tab: the add or edit form while the customer
// store edits or shows no customer, else the customer's details (cross-faded over 300 ms); the
// lock covers it all while `isLocked`. Given the order store and the screen's CustomerState;
// showMessage, attachWarning and addressAction go on to OrderCustomerDetails.
Item {
    id: root
    property QtObject store: null
    property CustomerState customerState: null
    property bool isLocked: false
    property var showMessage: null
    property string attachWarning: ""
    property var addressAction: null

    readonly property bool showsForm: customerState !== null
                                      && (customerState.isEditCustomer
                                          || customerState.selectedCustomerUserModel === undefined
                                          || customerState.selectedCustomerUserModel === null)
    readonly property bool isBusy: customerState !== null && customerState.loadingState.isLoading

    Item {
        id: content
        anchors.fill: parent

        Loader {
            objectName: "customerFormLoader"
            anchors.fill: parent
            anchors.margins: 16
            active: root.showsForm || opacity > 0
            opacity: root.showsForm ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            sourceComponent: AddCustomer {
                customerState: root.customerState
                customer: root.customerState.isEditCustomer ? root.customerState.selectedCustomerUserModel
                                                            : undefined
                isLoading: root.isBusy
            }
        }
        Loader {
            objectName: "customerDetailsLoader"
            anchors.fill: parent
            active: !root.showsForm || opacity > 0
            opacity: root.showsForm ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 300 } }
            sourceComponent: OrderCustomerDetails {
                objectName: "orderCustomerDetails"
                store: root.store
                customerState: root.customerState
                isLoading: root.isBusy
                editAction: () => root.customerState.isEditCustomer = true
                showMessage: root.showMessage
                attachWarning: root.attachWarning
                addressAction: root.addressAction
            }
        }
    }

    LockedWidget {
        objectName: "customersLock"
        anchors.fill: parent
        visible: root.isLocked
        showsMessage: true
        source: content
    }
}
