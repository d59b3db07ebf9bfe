import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The customers list of every order screen over the shared catalogue: search, pages of 20,
// selected and attached marks, the add-customer button. Set newOrderState on the new-order
// screen; on the order pages set customerState, customerId, isEnabled and selectAction.
Item {
    id: root
    property alias newOrderState: listState.newOrderState
    property alias customerState: listState.customerState
    property alias customerId: listState.customerId
    property alias isEnabled: listState.isEnabled
    // The page order store's choice of a customer; without one the customer store selects it.
    property var selectAction: null
    readonly property CustomersListState store: listState

    CustomersListState {
        id: listState
        onCustomerChosen: customer => {
            if (root.selectAction)
                root.selectAction(customer);
            else if (root.customerState)
                root.customerState.selectCustomer(customer);
        }
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: listState.showEmptyState
        spacing: 12
        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            asset: "assets/icons/empty_customers.png"
            width: 160
            height: 160
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("orderInfo.youDontHave")
            textStyle: Theme.text.titleLarge
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("orderInfo.addCustomerBy")
            textStyle: Theme.text.bodyMedium
        }
    }

    Column {
        anchors.fill: parent
        visible: !listState.showEmptyState
        spacing: 12

        CustomTextField {
            id: searchField
            objectName: "searchField"
            width: parent.width
            hint: qsTr("keywords.search")
            prefixIcon: "assets/icons/Search-two-tone.png"
            text: listState.initialSearchText
            onChanged: text => {
                if (listState.isNewOrder || list.count > 0)
                    list.positionViewAtBeginning();
                listState.search(text);
            }
        }
        Item {
            width: parent.width
            height: parent.height - searchField.height - parent.spacing

            Column {
                objectName: "noResults"
                anchors.centerIn: parent
                visible: listState.showNoResults
                spacing: 12
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "assets/icons/empty_customers.png"
                    width: 120
                    height: 120
                }
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("keywords.noResultsFound")
                }
            }
            ListView {
                id: list
                objectName: "customersListView"
                anchors.fill: parent
                visible: !listState.showNoResults
                clip: true
                spacing: 8
                model: listState.model
                ScrollBar.vertical: ScrollBar {}
                delegate: CustomerCard {
                    required property int index
                    required property var model
                    width: ListView.view.width
                    fullName: model.fullName
                    phoneNumber: model.phoneNumber
                    emailAddress: model.emailAddress
                    isSelected: listState.selectedId !== undefined && model.customerId === listState.selectedId
                    isAttached: listState.attachedId !== undefined && model.customerId === listState.attachedId
                    onClicked: listState.tapCustomer(index)
                }
                // The busy row of a next page, or as much empty space; room for the add button.
                footer: Item {
                    width: ListView.view ? ListView.view.width : 0
                    height: 48 + (addButton.visible ? addButton.height + 16 : 0)
                    BusyIndicator {
                        objectName: "nextPageIndicator"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 8
                        width: 32
                        height: 32
                        running: listState.loadingState.isLoading
                        visible: running
                    }
                }
                onAtYEndChanged: {
                    if (atYEnd && count > 0 && (verticalVelocity >= 0))
                        listState.loadNextPage();
                }
            }
            LoadingButton {
                id: addButton
                objectName: "addCustomerButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                visible: listState.showAddButton
                text: qsTr("orderInfo.addNewCustomer")
                pressAction: () => listState.addCustomer()
            }
        }
    }
}
