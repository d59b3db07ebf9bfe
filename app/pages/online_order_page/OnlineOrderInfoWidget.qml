import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The left half of an online-order dialog: who ordered, the id and times, how it is paid, where
// it goes, the totals and, while the order is still to be accepted or scheduled, the
// kitchen-receipt switch.
Flickable {
    id: root
    required property OnlineOrderPageState page
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    ScrollBar.vertical: ScrollBar {}

    OnlineOrderInfoModel {
        id: info
        page: root.page
    }

    component Badge: Rectangle {
        property string icon
        width: 54
        height: 54
        radius: 27
        AssetImage {
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: parent.icon.length > 0
            asset: parent.icon
        }
    }

    ColumnLayout {
        id: column
        x: 24
        width: parent.width - 48
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12
            Badge {
                // Read again when the theme changes.
                color: {
                    Theme.isDarkMode;
                    return DisplayRules.orderTypeColor(info.orderType);
                }
                icon: info.typeIcon
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                StyledText {
                    objectName: "infoCustomerName"
                    Layout.fillWidth: true
                    text: info.hasCustomerName ? info.customerName : qsTr("orderInfo.noCustomer")
                    textStyle: Theme.text.titleLarge
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "infoPhone"
                    visible: info.phoneNumber.length > 0
                    text: info.phoneNumber
                    textStyle: Theme.text.bodyMedium
                    color: Theme.colors.lightText
                }
            }
        }

        OrderIdAndTimeInfo {
            Layout.fillWidth: true
            order: info.order
        }

        Repeater {
            model: info.paymentLines
            RowLayout {
                required property var modelData
                required property int index
                objectName: "infoPayment_" + index
                Layout.fillWidth: true
                spacing: 12
                Badge {
                    color: modelData.color
                    icon: modelData.icon
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    StyledText {
                        text: qsTr("orderInfo.paymentType")
                        textStyle: Theme.text.bodyMedium
                        color: Theme.colors.lightText
                    }
                    StyledText {
                        objectName: "paymentName"
                        text: modelData.name
                        textStyle: Theme.text.titleMedium
                    }
                }
                OrderPlatformLogo {
                    platform: info.platform
                    logoHeight: 30
                }
            }
        }

        ColumnLayout {
            objectName: "infoDeliveryAddress"
            visible: info.showsDeliveryAddress
            Layout.fillWidth: true
            spacing: 2
            StyledText {
                text: qsTr("acceptWidget.deliveryAddress")
                textStyle: Theme.text.bodyMedium
                color: Theme.colors.lightText
            }
            StyledText {
                objectName: "deliveryInfo"
                Layout.fillWidth: true
                text: info.deliveryInfo
                textStyle: Theme.text.titleMedium
                wrapMode: Text.WordWrap
            }
        }

        PaymentDetails {
            objectName: "infoBill"
            Layout.fillWidth: true
            store: root.page.store
            paid: info.paid
        }

        PrintReceiptWidget {
            objectName: "infoKitchenSwitch"
            visible: info.showsKitchenSwitch
            Layout.fillWidth: true
            expanded: true
            value: info.printKitchen
            onToggled: newValue => info.setPrintKitchen(newValue)
        }
    }
}
