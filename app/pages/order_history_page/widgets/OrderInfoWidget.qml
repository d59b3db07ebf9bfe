import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The details sheet of one history entry: who ordered and how, the lines and amounts at the
// left; the status time line and the reprint button at the right. A failed load closes it.
CustomDrawerWidget {
    id: root
    objectName: "orderInfoWidget"
    property var dialog: null
    property var entryId: 0

    closeAction: () => { if (root.dialog) root.dialog.finish(undefined); }

    SingleOrderHistoryState {
        id: infoState
        entryId: root.entryId
        onCloseRequested: root.close()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: infoState.loadingState.isLoading || !infoState.loaded ? shimmer : content
    }
    Component {
        id: shimmer
        OrderInfoShimmerLoading {}
    }
    Component {
        id: content
        RowLayout {
            spacing: 0
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 2
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 20
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 24
                        // Read again when the theme changes.
                        color: {
                            Theme.isDarkMode;
                            return DisplayRules.orderTypeColor(infoState.type);
                        }
                        AssetImage {
                            anchors.centerIn: parent
                            width: 26
                            height: 26
                            asset: infoState.typeIcon
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        StyledText {
                            objectName: "infoCustomerName"
                            Layout.fillWidth: true
                            text: infoState.customerName.length > 0 ? infoState.customerName : qsTr("orderInfo.noCustomer")
                            textStyle: Theme.text.titleMedium
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                        }
                        StyledText {
                            objectName: "infoPhone"
                            Layout.fillWidth: true
                            text: infoState.phoneNumber.length > 0 ? infoState.phoneNumber : qsTr("orderInfo.noPhoneNumber")
                            color: Theme.colors.lightColor
                            elide: Text.ElideRight
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        // Read again when the theme changes.
                        readonly property color tint: {
                            Theme.isDarkMode;
                            return DisplayRules.orderStatusColor(infoState.status);
                        }
                        implicitWidth: Math.min(180, statusText.implicitWidth + 20)
                        implicitHeight: statusText.height + 12
                        radius: 6
                        color: Theme.withOpacity(tint, 0.1)
                        StyledText {
                            id: statusText
                            objectName: "infoStatus"
                            x: 10
                            y: 6
                            width: parent.width - 20
                            text: DisplayRules.orderStatusTitle(infoState.status)
                            // Read again as the theme's colours change: the shade depends on the page behind.
                            color: {
                                Theme.colors;
                                return Theme.readable(parent.tint, parent.color);
                            }
                            textStyle: Theme.text.titleSmall
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 40
                        radius: 6
                        color: Theme.colors.lightBackground
                        StyledText {
                            objectName: "infoNumber"
                            x: 12
                            width: parent.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            text: infoState.numberText
                            textStyle: Theme.text.titleSmall
                            elide: Text.ElideRight
                        }
                    }
                    OrderPlatformLogo {
                        objectName: "infoPlatformLogo"
                        platform: infoState.platform
                        logoHeight: 30
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    visible: infoState.tableName.length > 0
                    implicitHeight: 40
                    radius: 6
                    color: Theme.colors.lightBackground
                    StyledText {
                        objectName: "infoTable"
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        text: infoState.tableName
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    visible: infoState.courierName.length > 0
                    Column {
                        Layout.fillWidth: true
                        visible: infoState.type === "Delivery"
                        StyledText {
                            text: qsTr("orderInfo.courierName")
                            color: Theme.colors.lightColor
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText {
                            objectName: "infoCourier"
                            text: infoState.courierName
                            textStyle: Theme.text.titleSmall
                        }
                    }
                    Column {
                        visible: infoState.courierPhone.length > 0
                        StyledText {
                            text: qsTr("keywords.phone")
                            color: Theme.colors.lightColor
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText {
                            objectName: "infoCourierPhone"
                            text: infoState.courierPhone
                            textStyle: Theme.text.titleSmall
                        }
                    }
                }

                OrderHistoryPaymentDetails {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    details: infoState
                }
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.bottomMargin: 20
                implicitWidth: 1
                color: Theme.colors.lightBackground1
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 3
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                StyledText {
                    id: timelineTitle
                    text: qsTr("orderInfo.orderTimeLine")
                    textStyle: Theme.text.titleLarge
                    font.weight: Font.Medium
                }
                Flickable {
                    anchors.top: timelineTitle.bottom
                    anchors.topMargin: 16
                    anchors.left: parent.left
                    anchors.right: printButton.left
                    anchors.rightMargin: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 20
                    clip: true
                    contentHeight: timeline.implicitHeight
                    OrderHistoryTimeline {
                        id: timeline
                        width: parent.width
                        steps: infoState.steps
                    }
                }
                Rectangle {
                    id: printButton
                    objectName: "historyPrintButton"
                    readonly property bool busy: infoState.printLoadingState.isLoading
                    anchors.right: parent.right
                    anchors.top: timelineTitle.bottom
                    anchors.topMargin: 16
                    width: 56
                    height: 56
                    radius: 12
                    color: Theme.colors.cardBackground
                    opacity: busy ? 0.5 : 1
                    AssetImage {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        asset: "assets/icons/Print.png"
                        tinted: true
                        tint: Theme.styles.iconColor
                        visible: !printButton.busy
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        running: printButton.busy
                        visible: running
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !printButton.busy
                        cursorShape: Qt.PointingHandCursor
                        onClicked: infoState.printOrder()
                    }
                }
            }
        }
    }
}
