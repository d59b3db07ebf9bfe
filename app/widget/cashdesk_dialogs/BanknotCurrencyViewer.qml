import QtQuick
import Quorvel

// The closing's amount box: expected amount and difference, and the counted total in bold.
Rectangle {
    id: root
    property CashDeskDialogState counting
    property bool isFinanceBlurred: false

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.colors.cardBackground

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8
        ExpectedAndDifference {
            width: parent.width
            isBlurred: root.isFinanceBlurred
            expectedText: root.counting.expectedAmountText
            differenceText: root.counting.differenseCoinsText
            isNegative: root.counting.isDifferenseCoinsNegative
        }
        StyledText {
            text: qsTr("cashdesk.actualAmount")
            color: Theme.colors.lightColor
        }
        Rectangle {
            width: parent.width
            height: 44
            radius: 5
            color: Theme.colors.lightBackground
            StyledText {
                objectName: "countedTotal"
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                text: root.counting.totalCurrencyText
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
        }
    }
}
