import QtQuick
import Quorvel

// The view of the chosen input mode. The other view is not kept: switching back builds it
// anew from the counting store.
Loader {
    id: root
    property CashDeskDialogState counting
    property string entityName
    property bool isFinanceBlurred: false

    sourceComponent: counting.isCustomInputMode ? customComponent : banknoteComponent

    Component {
        id: customComponent
        CustomMode {
            counting: root.counting
            entityName: root.entityName
            isFinanceBlurred: root.isFinanceBlurred
        }
    }
    Component {
        id: banknoteComponent
        BanknoteCounterMode {
            counting: root.counting
            entityName: root.entityName
            isFinanceBlurred: root.isFinanceBlurred
        }
    }
}
