import QtQuick
import QtQuick.Layouts
import Quorvel

// Counting by denomination: the two sums, the rows of notes and coins, and the amount box.
ColumnLayout {
    id: root
    property CashDeskDialogState counting
    property string entityName
    property bool isFinanceBlurred: false

    spacing: 12

    HeaderCurrencyWidget {
        Layout.fillWidth: true
        banknotsCurrency: root.counting.banknotsCurrencyText
        coinsCurrency: root.counting.coinsCurrencyText
    }
    BanknotListWidget {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 160
        counting: root.counting
    }
    Loader {
        Layout.fillWidth: true
        sourceComponent: root.counting.isClosingMode ? closingViewer : openingViewer
    }
    Component {
        id: closingViewer
        BanknotCurrencyViewer {
            counting: root.counting
            isFinanceBlurred: root.isFinanceBlurred
        }
    }
    Component {
        id: openingViewer
        BanknotCurrencyViewerOpening {
            counting: root.counting
            entityName: root.entityName
        }
    }
}
