import QtQuick
import Quorvel

// The opening's amount field beside the business entity's name.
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
        CustomAmountField {
            width: parent.width
            label: qsTr("cashdesk.amount")
            counting: root.counting
        }
    }
}
