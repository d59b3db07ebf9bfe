import QtQuick
import Quorvel

// The closing's expected amount and difference over the typed amount.
Column {
    id: root
    property CashDeskDialogState counting
    property bool isFinanceBlurred: false

    spacing: 12

    ExpectedAndDifference {
        width: root.width
        isBlurred: root.isFinanceBlurred
        expectedText: root.counting.expectedAmountText
        differenceText: root.counting.differenseCustomText
        isNegative: root.counting.isDifferenseCustomNegative
    }
    StyledText {
        text: qsTr("cashdesk.actualAmount")
        color: Theme.colors.lightColor
    }
    CustomAmountField {
        width: root.width
        filled: true
        maxLength: 12
        counting: root.counting
    }
}
