import QtQuick
import Quorvel

// The opening's amount box: the business entity and the counted total, read-only.
Row {
    id: root
    property CashDeskDialogState counting
    property string entityName

    spacing: 16

    EntityBadge {
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        width: root.width - 72
        spacing: 8
        StyledText {
            text: root.entityName
            textStyle: Theme.text.titleMedium
        }
        CustomTextField {
            objectName: "countedOpeningAmount"
            width: parent.width
            label: qsTr("cashdesk.amount")
            readOnly: true
            text: root.counting.totalCurrencyPlain
        }
    }
}
