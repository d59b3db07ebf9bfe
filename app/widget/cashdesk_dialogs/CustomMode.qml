import QtQuick
import Quorvel

// The typed-amount view: the amount field's box and, under it, the hint picture and text.
Column {
    id: root
    property CashDeskDialogState counting
    property string entityName
    property bool isFinanceBlurred: false

    spacing: 24

    CustomModeField {
        width: root.width
        counting: root.counting
        entityName: root.entityName
        isFinanceBlurred: root.isFinanceBlurred
    }
    CustomModeMessageWidget {
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
