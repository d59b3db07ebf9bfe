import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The page on which one new order is composed, sent to the kitchen and paid. Its left side
// holds the close button, the tab bar and each tab's main pane; its right side (five eighths)
// the tab's companion pane. Both sides follow the one tab-select action.
Rectangle {
    id: root
    objectName: "newOrderPage"
    // The route's arguments; the page reads only the type and always starts a new order.
    property string type: "Online"
    property var order: null
    property bool isPay: false
    property bool isEdit: false
    // Leaves the page (the router's pop of this route).
    property var popAction: () => AppRouter.pop()

    readonly property var store: page.store
    readonly property int activeTab: store ? store.tabActiveIndex : 0
    readonly property var tabTypes: store ? store.labels.map(l => l.type) : []

    color: Theme.colors.background
    radius: 24
    // Only the top-left corner is curved.
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        width: parent.width - parent.radius
        height: parent.radius
        color: parent.color
    }
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height - parent.radius
        color: parent.color
    }

    NewOrderPageState {
        id: page
        type: root.type
    }
    ToastController { id: toasts }

    function showToast(message, type) {
        toasts.show(message, type);
    }
    function selectTab(index) {
        UiUtils.hideKeyboard();
        page.selectTab(index);
    }
    function pickProduct(product) {
        const warning = page.pickProduct(product);
        if (warning.length > 0)
            showToast(warning, "WARNING");
    }
    function close() {
        if (!page.canClose()) {
            showToast(qsTr("toastMessage.saveRunning"), "WARNING");
            return;
        }
        if (!page.asksBeforeClose()) {
            root.popAction();
            return;
        }
        // An unsent order is dropped ("close"); a saved one loses only this screen's change ("discard").
        const question = page.store && page.store.closeQuestion ? page.store.closeQuestion : "close";
        UiUtils.showCustomCenteredDialog(root, question).then(yes => {
            if (yes === true && page.canClose())
                root.popAction();
        });
    }
    function paneIndex(type) {
        return Math.max(0, root.tabTypes.indexOf(type));
    }

    // A tap outside an input drops the keyboard focus.
    MouseArea {
        anchors.fill: parent
        onClicked: UiUtils.hideKeyboard()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.preferredWidth: root.width * 3 / 8 - 32
            Layout.maximumWidth: root.width * 3 / 8 - 32
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                CustomCloseButton {
                    objectName: "newOrderClose"
                    tapAction: () => root.close()
                }
                CustomTabBarOldWidget {
                    objectName: "newOrderTabs"
                    Layout.fillWidth: true
                    labels: root.store ? root.store.labels : []
                    onTapped: index => root.selectTab(index)
                }
            }
            StackLayout {
                objectName: "leftPanes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: root.activeTab
                Repeater {
                    model: root.tabTypes
                    Loader {
                        required property string modelData
                        sourceComponent: modelData === "RECEIPT" ? receiptPane
                                       : modelData === "CUSTOMERS" ? customersPane : totalsPane
                    }
                }
            }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.styles.dividerColor
        }

        StackLayout {
            objectName: "rightPanes"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.activeTab
            Repeater {
                model: root.tabTypes
                Loader {
                    required property string modelData
                    sourceComponent: modelData === "RECEIPT" ? menuOrPickerPane
                                   : modelData === "CUSTOMERS" ? customerSidePane : payPane
                }
            }
        }
    }

    Component {
        id: receiptPane
        ReceiptWidget {
            objectName: "receiptWidget"
            store: root.store
            toastAction: (message, type) => root.showToast(message, type)
            tabSelectAction: index => root.selectTab(index)
        }
    }
    Component {
        id: customersPane
        CustomersList {
            objectName: "customersList"
            newOrderState: root.store
        }
    }
    Component {
        id: totalsPane
        PaymentDetails {
            objectName: "paymentDetails"
            store: root.store
        }
    }

    // The menu, or the cooking-time picker while cook is pressed (cross-faded).
    Component {
        id: menuOrPickerPane
        Item {
            readonly property bool picking: root.store !== null && root.store.isCookPressed
            Loader {
                objectName: "menuLoader"
                anchors.fill: parent
                active: !parent.picking || opacity > 0
                opacity: parent.picking ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 300 } }
                sourceComponent: MenuWidget {
                    dishSelect: product => root.pickProduct(product)
                }
            }
            Loader {
                objectName: "pickerLoader"
                anchors.fill: parent
                active: parent.picking || opacity > 0
                opacity: parent.picking ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                // A fresh choice every time the picker shows.
                sourceComponent: TimePicker {
                    objectName: "timePicker"
                    store: root.store
                    showsWoltNote: true
                    failureText: CookingTimeChoice.UnexpectedError
                    confirmedAction: () => root.popAction()
                }
            }
        }
    }

    // Nothing; the add or edit form; or the selected customer's details (cross-faded).
    Component {
        id: customerSidePane
        Item {
            readonly property bool adding: root.store !== null && root.store.isAddNewCustomer
            readonly property string pane: adding ? "form" : (selection.hasCustomer ? "details" : "")
            NewOrderCustomersState {
                id: selection
                newOrderState: root.store
            }
            Loader {
                objectName: "customerFormLoader"
                anchors.fill: parent
                anchors.margins: 16
                active: parent.pane === "form" || opacity > 0
                opacity: parent.pane === "form" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                sourceComponent: AddCustomerPart {
                    newOrderState: root.store
                    customer: root.store.isEditCustomer ? selection.customer : undefined
                }
            }
            Loader {
                objectName: "customerDetailsLoader"
                anchors.fill: parent
                anchors.margins: 16
                active: parent.pane === "details" || opacity > 0
                opacity: parent.pane === "details" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                sourceComponent: CustomerDetails { newOrderState: root.store }
            }
        }
    }

    Component {
        id: payPane
        Item {
            PayPanelHost {
                objectName: "payPanelHost"
                anchors.fill: parent
                anchors.margins: 16
                store: root.store
                host: "newOrder"
            }
        }
    }
}
