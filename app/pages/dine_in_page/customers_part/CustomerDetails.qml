import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The selected customer on the new-order screen: bonus, contacts, birthday, the address for
// the order, comment, the edit link and the attach or detach button. Reloaded when shown and
// whenever the selected record changes.
Item {
    id: root
    // The screen's NewOrderState.
    required property QtObject newOrderState
    readonly property NewOrderCustomersState store: details

    NewOrderCustomersState {
        id: details
        newOrderState: root.newOrderState
    }
    Component.onCompleted: details.startReloads()

    Flickable {
        id: flick
        width: parent.width * 2 / 3
        height: parent.height
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: flick.width
            spacing: 12

            StyledText {
                text: qsTr("addCustomerPage.customerDetails")
                textStyle: Theme.text.titleLarge
            }
            BusyIndicator {
                objectName: "detailsBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                running: details.loadingState.isLoading
                visible: running
            }
            Column {
                objectName: "detailsBody"
                width: parent.width
                visible: !details.loadingState.isLoading
                spacing: 12

                StyledText {
                    objectName: "editLink"
                    visible: !details.isAttached
                    text: qsTr("keywords.edit")
                    textStyle: Theme.link(Theme.text.bodyLarge)
                    TapHandler { onTapped: details.edit() }
                }
                Row {
                    spacing: 8
                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/icons/bonus.png"
                        width: 24
                        height: 24
                    }
                    Column {
                        spacing: 2
                        StyledText {
                            objectName: "detailsName"
                            text: details.fullName
                            textStyle: Theme.text.titleMedium
                        }
                        StyledText {
                            objectName: "bonusText"
                            text: qsTr("addCustomerPage.bonuses") + details.bonusText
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
                            text: details.phoneNumber
                        }
                    }
                    Column {
                        visible: details.emailAddress.length > 0
                        StyledText {
                            text: qsTr("keywords.email")
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText { text: details.emailAddress }
                    }
                }
                Column {
                    visible: details.birthdayText.length > 0
                    StyledText {
                        text: qsTr("addCustomerPage.birthDay")
                        textStyle: Theme.text.bodySmall
                    }
                    StyledText { text: details.birthdayText }
                }
                Repeater {
                    model: details.addresses
                    delegate: Item {
                        id: addressRow
                        required property string modelData
                        required property int index
                        objectName: "addressRow" + index
                        width: parent.width
                        height: Math.max(radio.height, addressText.implicitHeight)
                        ThemedRadio {
                            id: radio
                            objectName: "addressRadio"
                            anchors.verticalCenter: parent.verticalCenter
                            checked: details.selectedAddressIndex === addressRow.index
                            onClicked: details.selectAddress(addressRow.index)
                        }
                        Column {
                            id: addressText
                            anchors.left: radio.right
                            anchors.leftMargin: 8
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
                        TapHandler { onTapped: details.selectAddress(addressRow.index) }
                    }
                }
                Column {
                    width: parent.width
                    visible: details.comment.length > 0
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
                            text: details.comment
                            wrapMode: Text.Wrap
                        }
                    }
                }
                LoadingButton {
                    objectName: "attachButton"
                    width: parent.width
                    text: details.isAttached ? qsTr("keywords.detach") : qsTr("keywords.attach")
                    buttonColor: details.isAttached ? "RED" : "BLUE"
                    pressAction: () => details.pressAttachButton()
                }
            }
        }
    }
}
