import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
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
        width: parent.width * 2 / 3
        height: parent.height
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 12

            StyledText {
                text: qsTr("addCustomerPage.customerDetails")
                textStyle: Theme.text.titleLarge
            }
            BusyIndicator {
                objectName: "detailsBusy"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 32
                implicitHeight: 32
                running: details.loadingState.isLoading
                visible: running
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !details.loadingState.isLoading
                spacing: 12

                StyledText {
                    objectName: "editLink"
                    visible: !details.isAttached
                    text: qsTr("keywords.edit")
                    textStyle: Theme.link(Theme.text.bodyLarge)
                    TapHandler { onTapped: details.edit() }
                }
                RowLayout {
                    spacing: 8
                    AssetImage {
                        asset: "assets/icons/bonus.png"
                        width: 24
                        height: 24
                    }
                    ColumnLayout {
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
                    Layout.fillWidth: true
                    height: 1
                    color: Theme.styles.dividerColor
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 24
                    ColumnLayout {
                        StyledText {
                            text: qsTr("addCustomerPage.phoneNumber")
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText { text: details.phoneNumber }
                    }
                    ColumnLayout {
                        visible: details.emailAddress.length > 0
                        StyledText {
                            text: qsTr("keywords.email")
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText { text: details.emailAddress }
                    }
                }
                ColumnLayout {
                    visible: details.birthdayText.length > 0
                    StyledText {
                        text: qsTr("addCustomerPage.birthDay")
                        textStyle: Theme.text.bodySmall
                    }
                    StyledText { text: details.birthdayText }
                }
                Repeater {
                    model: details.addresses
                    delegate: RowLayout {
                        required property string modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 8
                        ThemedRadio {
                            checked: details.selectedAddressIndex === index
                            onClicked: details.selectAddress(index)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            StyledText {
                                text: qsTr("orderInfo.address").replace("{number}", index + 1)
                                textStyle: Theme.text.bodySmall
                            }
                            StyledText {
                                Layout.fillWidth: true
                                text: modelData
                                wrapMode: Text.Wrap
                            }
                        }
                        TapHandler { onTapped: details.selectAddress(index) }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: details.comment.length > 0
                    StyledText {
                        text: qsTr("orderInfo.comment")
                        textStyle: Theme.text.bodySmall
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: commentText.implicitHeight + 16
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
                    Layout.fillWidth: true
                    text: details.isAttached ? qsTr("keywords.detach") : qsTr("keywords.attach")
                    buttonColor: details.isAttached ? "RED" : "BLUE"
                    pressAction: () => details.pressAttachButton()
                }
            }
        }
    }
}
