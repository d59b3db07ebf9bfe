import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The selected customer on an order screen: bonus, contacts, birthday, addresses, comment, the
// edit link and the attach or detach button. Given:
//   store          the order store (its order tells whether the customer is attached); it has
//                  Q_INVOKABLE attach() and detach(), started without waiting
//   customerState  the screen's CustomerState (the shown customer)
//   isLoading      the busy flag: a spinner in place of the details
//   editAction     the edit link's action
//   showMessage    (text, type): the screen's toast
//   attachWarning  the key toasted (WARNING) before attach or detach; empty for none
//   addressAction  optional (index): the address rows become choosable (radio marks)
Item {
    id: root
    property QtObject store: null
    property CustomerState customerState: null
    property bool isLoading: false
    property var editAction: null
    property var showMessage: null
    property string attachWarning: ""
    property var addressAction: null
    readonly property OrderCustomerDetailsModel details: info

    OrderCustomerDetailsModel {
        id: info
        store: root.store
        customerState: root.customerState
    }

    function pressAttachButton() {
        if (root.attachWarning.length > 0 && root.showMessage)
            root.showMessage(qsTr(root.attachWarning), "WARNING");
        if (info.isAttached)
            root.store.detach();
        else
            root.store.attach();
    }

    Flickable {
        id: flick
        x: parent.width / 6
        width: parent.width * 4 / 6
        height: parent.height
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            y: 16
            width: flick.width
            spacing: 12

            StyledText {
                text: qsTr("addCustomerPage.customerDetails")
                textStyle: Theme.text.titleLarge
                font.weight: Font.Bold
            }
            BusyIndicator {
                objectName: "detailsBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                running: root.isLoading
                visible: running
            }
            Column {
                objectName: "detailsBody"
                width: parent.width
                visible: !root.isLoading
                spacing: 12

                StyledText {
                    objectName: "editLink"
                    visible: !info.isAttached
                    text: qsTr("keywords.edit")
                    textStyle: Theme.link(Theme.text.bodyLarge)
                    TapHandler { onTapped: if (root.editAction) root.editAction() }
                }
                Row {
                    width: parent.width
                    spacing: 8
                    AssetImage {
                        id: bonusIcon
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/icons/bonus.png"
                        width: 24
                        height: 24
                    }
                    Column {
                        width: parent.width - bonusIcon.width - 8
                        spacing: 2
                        StyledText {
                            objectName: "detailsName"
                            width: parent.width
                            text: info.fullName
                            elide: Text.ElideRight
                            textStyle: Theme.text.titleMedium
                        }
                        StyledText {
                            objectName: "bonusText"
                            text: qsTr("addCustomerPage.bonuses") + info.bonusText
                            textStyle: Theme.text.bodyMedium
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.styles.dividerColor
                }
                Row {
                    spacing: 24
                    Column {
                        StyledText {
                            text: qsTr("addCustomerPage.phoneNumber")
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText {
                            objectName: "detailsPhone"
                            text: info.phoneNumber
                        }
                    }
                    Column {
                        objectName: "detailsEmail"
                        visible: info.emailAddress.length > 0
                        StyledText {
                            text: qsTr("keywords.email")
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText { text: info.emailAddress }
                    }
                }
                Column {
                    objectName: "detailsBirthday"
                    visible: info.birthdayText.length > 0
                    StyledText {
                        text: qsTr("addCustomerPage.birthDay")
                        textStyle: Theme.text.bodySmall
                    }
                    StyledText { text: info.birthdayText }
                }
                Repeater {
                    model: info.addresses
                    delegate: Item {
                        id: addressRow
                        required property string modelData
                        required property int index
                        readonly property bool choosable: root.addressAction !== null
                        objectName: "addressRow" + index
                        width: parent.width
                        height: Math.max(radio.visible ? radio.height : 0, addressText.implicitHeight)
                        ThemedRadio {
                            id: radio
                            objectName: "addressRadio"
                            visible: addressRow.choosable
                            anchors.verticalCenter: parent.verticalCenter
                            checked: info.selectedAddressIndex === addressRow.index
                            onClicked: root.addressAction(addressRow.index)
                        }
                        Column {
                            id: addressText
                            anchors.left: addressRow.choosable ? radio.right : parent.left
                            anchors.leftMargin: addressRow.choosable ? 8 : 0
                            anchors.right: parent.right
                            StyledText {
                                text: qsTr("orderInfo.address").replace("{number}", addressRow.index + 1)
                                textStyle: Theme.text.bodySmall
                            }
                            StyledText {
                                width: parent.width
                                text: addressRow.modelData
                                wrapMode: Text.Wrap
                            }
                        }
                        TapHandler {
                            enabled: addressRow.choosable
                            onTapped: root.addressAction(addressRow.index)
                        }
                    }
                }
                Column {
                    objectName: "detailsComment"
                    width: parent.width
                    visible: info.comment.length > 0
                    StyledText {
                        text: qsTr("orderInfo.comment")
                        textStyle: Theme.text.bodySmall
                    }
                    Rectangle {
                        width: parent.width
                        height: commentText.implicitHeight + 16
                        radius: 5
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.lightBackground1
                        StyledText {
                            id: commentText
                            anchors.fill: parent
                            anchors.margins: 8
                            text: info.comment
                            wrapMode: Text.Wrap
                        }
                    }
                }
                LoadingButton {
                    objectName: "attachButton"
                    width: parent.width
                    text: info.isAttached ? qsTr("keywords.detach") : qsTr("keywords.attach")
                    buttonColor: info.isAttached ? "RED" : "BLUE"
                    pressAction: () => root.pressAttachButton()
                }
            }
        }
    }
}
