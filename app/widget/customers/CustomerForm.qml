import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The add/edit customer form shared by the new-order screen and the order pages: the texts go
// to its AddCustomerState, which validates them; the save and cancel actions are the caller's.
// The fields start from the customer as the form opened and keep what is typed until then.
Flickable {
    id: root
    // The customer to edit (a record map), or undefined to add one.
    property var customer: undefined
    property bool isLoading: false
    // 64 on the new-order screen; the order pages set no limit.
    property int firstNameMaxLength: 32767
    property real bottomSpace: 0
    signal save(AddCustomerState form)
    signal cancel(AddCustomerState form)
    readonly property AddCustomerState store: formStore
    readonly property bool isEdit: formStore.isEdit

    contentHeight: column.implicitHeight + bottomSpace
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    AddCustomerState {
        id: formStore
        onAddressAdded: {
            street.text = "";
            entrance.text = "";
        }
    }
    Component.onCompleted: formStore.begin(root.customer)
    Component.onDestruction: formStore.dispose()

    function dateText(date) {
        return Qt.formatDate(date, "dd/MM/yyyy");
    }
    function openCalendar() {
        UiUtils.open(calendarDialog, root, {}, true, false);
    }

    Component {
        id: calendarDialog
        Rectangle {
            property var dialog: null
            // Only the picker's own buttons close it.
            readonly property bool busy: true
            implicitWidth: Math.min(520, (root.Window.window ? root.Window.window.width : 800) * 0.7)
            implicitHeight: picker.implicitHeight + 32
            radius: 12
            color: Theme.styles.dialogBackground
            CalendarPicker {
                id: picker
                anchors.fill: parent
                anchors.margins: 16
                initialDate: new Date()
                onSelect: date => {
                    const text = root.dateText(date);
                    birthDay.text = text;
                    formStore.birthDayText = text;
                }
                onClose: () => { if (parent.dialog) parent.dialog.finish(undefined); }
            }
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 12
        readonly property real half: (width - 12) / 2

        StyledText {
            text: root.isEdit ? qsTr("addCustomerPage.editCustomer") : qsTr("addCustomerPage.addCustomer")
            textStyle: Theme.text.titleLarge
        }
        Row {
            spacing: 12
            CustomTextField {
                id: firstName
                objectName: "firstNameField"
                width: column.half
                label: qsTr("addCustomerPage.firstName")
                text: formStore.customerTexts.firstName
                maxLength: root.firstNameMaxLength
                errorText: formStore.firstNameErrorText === undefined ? undefined : qsTr(formStore.firstNameErrorText)
                onChanged: text => formStore.firstNameText = text
                onEditingComplete: lastName.inputItem.forceActiveFocus()
            }
            CustomTextField {
                id: lastName
                objectName: "lastNameField"
                width: column.half
                label: qsTr("addCustomerPage.lastName")
                text: formStore.customerTexts.lastName
                maxLength: 64
                onChanged: text => formStore.lastNameText = text
                onEditingComplete: phone.inputItem.forceActiveFocus()
            }
        }
        CustomTextField {
            id: phone
            objectName: "phoneField"
            width: column.width
            label: qsTr("addCustomerPage.phoneNumber")
            text: formStore.customerTexts.phoneNumber
            maxLength: 64
            inputMethodHints: Qt.ImhDialableCharactersOnly
            errorText: formStore.phoneNumberErrorText === undefined ? undefined : qsTr(formStore.phoneNumberErrorText)
            onChanged: text => formStore.phoneNumberText = text
            onEditingComplete: email.inputItem.forceActiveFocus()
        }
        CustomTextField {
            id: email
            objectName: "emailField"
            width: column.width
            label: qsTr("keywords.email")
            text: formStore.customerTexts.emailAddress
            maxLength: 64
            inputMethodHints: Qt.ImhEmailCharactersOnly
            errorText: formStore.emailErrorText === undefined ? undefined : qsTr(formStore.emailErrorText)
            onChanged: text => formStore.emailText = text
            onEditingComplete: birthDay.inputItem.forceActiveFocus()
        }
        CustomTextField {
            id: birthDay
            objectName: "birthDayField"
            width: column.width
            label: qsTr("addCustomerPage.birthDay")
            text: formStore.customerBirthDayText
            suffixIcon: "assets/icons/calendar.png"
            inputMethodHints: Qt.ImhDate | Qt.ImhTime
            errorText: formStore.birthDayErrorText === undefined ? undefined : qsTr(formStore.birthDayErrorText)
            onChanged: text => formStore.birthDayText = text
            onSuffixTapped: root.openCalendar()
            onEditingComplete: comment.inputItem.forceActiveFocus()
        }
        CustomTextField {
            id: comment
            objectName: "commentField"
            width: column.width
            label: qsTr("keywords.comment")
            text: formStore.customerTexts.comment
            onChanged: text => formStore.commentText = text
            onEditingComplete: street.inputItem.forceActiveFocus()
        }
        CustomerAddressList {
            width: column.width
            addresses: formStore.customerCreatedAddresses
            onRemove: index => formStore.removeAddressAt(index)
        }
        Row {
            spacing: 8
            Column {
                spacing: 8
                CustomTextField {
                    id: street
                    objectName: "streetField"
                    width: column.width - 52
                    label: qsTr("addCustomerPage.streetName")
                    maxLength: 65
                    errorText: formStore.addressErrorText
                    onChanged: text => formStore.streetAndNumberText = text
                    onEditingComplete: entrance.inputItem.forceActiveFocus()
                }
                CustomTextField {
                    id: entrance
                    objectName: "entranceField"
                    width: column.width - 52
                    label: qsTr("addCustomerPage.entranceApartment")
                    maxLength: 65
                    errorText: formStore.entranceErrorText
                    onChanged: text => formStore.entranceText = text
                }
            }
            CustomerAddressButton {
                objectName: "addAddressButton"
                onClicked: formStore.addAddress()
            }
        }
        Row {
            spacing: 12
            LoadingButton {
                objectName: "cancelButton"
                width: column.half
                text: qsTr("keywords.cancel")
                buttonColor: "RED"
                pressAction: () => root.cancel(formStore)
            }
            LoadingButton {
                objectName: "saveButton"
                width: column.half
                text: root.isEdit ? qsTr("keywords.save") : qsTr("keywords.add")
                isDisabled: formStore.isDisabledButton
                isLoading: root.isLoading
                pressAction: () => root.save(formStore)
            }
        }
    }
}
