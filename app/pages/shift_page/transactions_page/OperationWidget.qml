import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The form of a new cash operation: type, category, payment method, amount and note.
Flickable {
    id: root
    objectName: "operationWidget"
    property TransactionsPageState pageState
    readonly property TransactionState form: pageState.transactionState

    contentHeight: column.implicitHeight + 24
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

    // The fields show what the store would send: from the start (the page rebuilds this form
    // after a booking, failed ones included) and after the store empties the form.
    function showStoredValues() {
        if (amountField.text !== root.form.amountText)
            amountField.text = root.form.amountText;
        if (noteBox.text !== root.form.descriptionText)
            noteBox.text = root.form.descriptionText;
    }
    Component.onCompleted: showStoredValues()
    Connections {
        target: root.form
        function onFormChanged() { root.showStoredValues() }
    }

    Column {
        id: column
        width: root.width - 24
        spacing: 12

        StyledText {
            text: qsTr("transactionPage.createOperation")
            textStyle: Theme.text.titleLarge
        }
        StyledText {
            text: qsTr("transactionPage.operationTypes")
            color: Theme.colors.lightColor
        }
        Flow {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.pageState.operationTypes
                Rectangle {
                    required property var modelData
                    readonly property bool selected: root.pageState.selectedType === modelData.name
                    objectName: "typeButton_" + modelData.name
                    width: label.implicitWidth + 32
                    height: 40
                    radius: 5
                    color: selected ? Theme.colors.primary : Theme.colors.lightBackground
                    border.width: Theme.isDarkMode ? 1 : 0
                    border.color: Theme.darkBlue
                    StyledText {
                        id: label
                        anchors.centerIn: parent
                        text: qsTr(parent.modelData.titleKey)
                        color: parent.selected ? Theme.textOn(parent.color) : Theme.colors.lightText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            UiUtils.hideKeyboard();
                            root.form.selectTransactionType(parent.modelData.name);
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 12
            opacity: root.pageState.isSafeDrop ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            OperationDropDown {
                objectName: "categoryDropDown"
                width: parent.width
                hint: qsTr("transactionPage.category")
                current: root.pageState.selectedCategoryName
                names: root.pageState.categoryNames
                wrapNames: root.pageState.selectedType !== "PAY_IN"
                onChosen: index => root.pageState.selectCategory(index)
            }
            OperationDropDown {
                objectName: "paymentMethodDropDown"
                width: parent.width
                menuWidth: width
                hint: qsTr("cashdesk.paymentMethods")
                current: root.pageState.selectedPaymentMethodName
                names: root.pageState.paymentMethodNames
                onChosen: (index, name) => root.pageState.selectPaymentMethod(name)
            }
        }

        CustomTextField {
            id: amountField
            objectName: "amountField"
            width: parent.width
            label: qsTr("cashdesk.amount")
            inputFormatter: "currency"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onChanged: text => root.form.amountText = text
            onEditingComplete: noteBox.forceActiveFocus()
        }

        StyledText {
            text: qsTr("keywords.noteWithPoints")
            color: Theme.colors.lightColor
        }
        Rectangle {
            width: parent.width
            height: 5 * Theme.text.bodyLarge.lineHeightPx + 24
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.lightBackground1
            ScrollView {
                anchors.fill: parent
                anchors.margins: 8
                TextArea {
                    id: noteBox
                    objectName: "noteBox"
                    wrapMode: TextArea.Wrap
                    font: Theme.text.bodyLarge.font
                    color: Theme.text.bodyLarge.color
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    background: null
                    onTextChanged: if (root.form.descriptionText !== text) root.form.descriptionText = text
                }
            }
        }
        StyledText {
            objectName: "noteError"
            visible: root.form.descriptionErrorText.length > 0
            text: root.form.descriptionErrorText
            color: Theme.errorBorder
        }

        LoadingButton {
            objectName: "confirmButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("keywords.confirm")
            isDisabled: !root.form.canCreate
            isLoading: root.pageState.pageLoading.isLoading
            pressAction: () => {
                UiUtils.hideKeyboard();
                // The page replaces this form while it books: not from inside the form's own tap.
                const page = root.pageState;
                Qt.callLater(() => page.confirm());
            }
        }
    }
}
