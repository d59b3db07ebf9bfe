import QtQuick
import Quorvel

// The operations side sheet: the list of cash transactions at the left, the form of a new
// operation at the right. Closing it makes the cash desk reload its session.
CustomDrawerWidget {
    id: root
    objectName: "transactionsPage"
    property var dialog: null

    closeAction: () => {
        operations.close();
        if (root.dialog)
            root.dialog.finish(undefined);
    }

    TransactionsPageState {
        id: operations
    }
    Component.onCompleted: operations.start(Stores.cashDesk)

    Loader {
        anchors.fill: parent
        sourceComponent: operations.pageLoading.isLoading || !operations.transactionState ? shimmer : content
    }
    Component {
        id: shimmer
        TransactionShimmerWidget {}
    }
    Component {
        id: content
        Item {
            TransactionsList {
                id: list
                x: 24
                width: (parent.width - 24 - 1 - 32 - 24) / 2
                height: parent.height
                pageState: operations
            }
            Rectangle {
                x: list.x + list.width
                y: 65
                width: 1
                height: parent.height - 65 - 20
                color: Theme.colors.lightBackground1
            }
            OperationWidget {
                x: list.x + list.width + 1 + 32
                width: list.width
                height: parent.height
                pageState: operations
            }
        }
    }
}
