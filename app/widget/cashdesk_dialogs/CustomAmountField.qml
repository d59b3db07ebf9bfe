import QtQuick
import Quorvel

// The typed amount: starts from the store's amount, empties a lone "0" on focus, shows the
// amount again when left empty, and hands every edit to the store's rule.
CustomTextField {
    id: field
    objectName: "customAmountField"
    property CashDeskDialogState counting

    inputFormatter: "currencyZeroDefault"
    onChanged: edited => field.counting.onCustomTextChanged(edited)

    Component.onCompleted: {
        text = counting.customCurrencyText;
        inputItem.cursorPosition = 0;
        inputItem.remember();
    }

    Connections {
        target: field.inputItem
        function onActiveFocusChanged() {
            if (field.inputItem.activeFocus) {
                if (field.text === "0")
                    field.text = "";
            } else if (field.text === "") {
                field.text = field.counting.onCustomFieldFocusLost("");
            }
            field.inputItem.remember();
        }
    }
}
