import QtQuick
import Quorvel

// The rounded box of the amount field: the opening variant with the business entity, or the
// closing variant with the expected amount and the difference.
Rectangle {
    id: root
    property CashDeskDialogState counting
    property string entityName
    property bool isFinanceBlurred: false

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: Theme.colors.cardBackground

    Loader {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        sourceComponent: root.counting.isClosingMode ? closeField : openField
    }
    Component {
        id: openField
        CustomOpenField {
            counting: root.counting
            entityName: root.entityName
        }
    }
    Component {
        id: closeField
        CustomCloseField {
            counting: root.counting
            isFinanceBlurred: root.isFinanceBlurred
        }
    }
}
