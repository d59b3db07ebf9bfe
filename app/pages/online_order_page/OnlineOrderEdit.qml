import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The right half of an online-order dialog: the payment panel (or the paid view) for an order
// taken in the house and past acceptance; otherwise the cooking-time picker while the order is
// to be accepted or scheduled, the courier block and the place / update button.
Item {
    id: root
    required property OnlineOrderPageState page
    readonly property var store: page.store

    Loader {
        anchors.fill: parent
        sourceComponent: root.page.showsPayPanel ? payPanel : editColumn
    }

    Component {
        id: payPanel
        // Inset like the edit column, so the amount fields end inside the sheet, clear of the
        // window's edge.
        Item {
            PayPanelHost {
                objectName: "onlinePayPanel"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.bottomMargin: 16
                store: root.store
                host: "onlineEdit"
                closesRoute: false
                onCloseRequested: root.page.closeRequested()
            }
        }
    }

    Component {
        id: editColumn
        // The place / update button stays at the foot, in view however tall the picker and the
        // courier block above it are (the connectivity banner's band takes height from the sheet).
        ColumnLayout {
            spacing: 16
            Flickable {
                objectName: "onlineEditColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: column.implicitHeight + 16
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 24
                    width: parent.width - 48
                    spacing: 16

                    TimePicker {
                        objectName: "onlineTimePicker"
                        visible: root.page.isNewOrder
                        Layout.fillWidth: true
                        store: root.store
                        choice: root.page.timePageState ? root.page.timePageState.choice : null
                        showsButtons: false
                        showsWoltNote: true
                    }

                    Rectangle {
                        visible: root.page.courierBlock === "divider" || (root.page.courierBlock === "own" && root.page.isNewOrder)
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.styles.dividerColor
                    }

                    ColumnLayout {
                        objectName: "platformCourier"
                        visible: root.page.courierBlock === "platform"
                        Layout.fillWidth: true
                        spacing: 8
                        StyledText {
                            text: qsTr("deliveryTab.courier")
                            textStyle: Theme.text.titleLarge
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            StyledText {
                                Layout.fillWidth: true
                                text: root.page.platformCourierName
                                textStyle: Theme.text.bodyLarge
                            }
                            StyledText {
                                text: root.page.platformCourierPhone
                                textStyle: Theme.text.bodyLarge
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.styles.dividerColor
                        }
                    }

                    ColumnLayout {
                        objectName: "ownCourier"
                        visible: root.page.courierBlock === "own"
                        Layout.fillWidth: true
                        spacing: 12
                        StyledText {
                            objectName: "ownCourierTitle"
                            text: qsTr("deliveryTab.courier")
                            textStyle: root.page.isNewOrder ? Theme.text.titleLarge : Theme.text.headlineMedium
                            font.weight: root.page.isNewOrder ? Font.Medium : Font.Bold
                        }
                        CourierDropDown {
                            objectName: "courierDropDown"
                            visible: !root.page.showsWoltLogo
                            Layout.fillWidth: true
                            page: root.page
                        }
                        AssetImage {
                            objectName: "woltLogo"
                            visible: root.page.showsWoltLogo
                            Layout.fillWidth: true
                            Layout.preferredHeight: 48
                            asset: "assets/icons/wolt.png"
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
            }

            // A grey button says why beside itself: the bill's own note of it lies below the fold.
            RowLayout {
                visible: root.page.showsConfirm
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 16
                spacing: 16
                StyledText {
                    objectName: "onlineConfirmReason"
                    visible: root.page.confirmBlockedReason !== ""
                    Layout.maximumWidth: parent.width / 2
                    wrapMode: Text.WordWrap
                    text: root.page.confirmBlockedReason
                    textStyle: Theme.text.titleMedium
                    font.weight: Font.Bold
                    color: Theme.colors.red
                }
                LoadingButton {
                    objectName: "onlineConfirm"
                    Layout.fillWidth: true
                    text: qsTr(root.page.confirmLabel)
                    isDisabled: !root.page.confirmEnabled
                    isLoading: !!root.store && root.store.loadingState.isLoading
                    pressAction: () => root.page.confirm()
                }
            }
        }
    }

    // The branch's couriers; the face shows the chosen one, or the title in a light style.
    component CourierDropDown: Rectangle {
        id: drop
        required property OnlineOrderPageState page
        implicitHeight: 48
        radius: 8
        color: Theme.colors.fieldBackground
        border.width: 1
        border.color: Theme.styles.dividerColor
        StyledText {
            objectName: "courierFace"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: drop.page.selectedCourierName.length > 0 ? drop.page.selectedCourierName : qsTr("deliveryTab.courier")
            textStyle: Theme.text.titleMedium
            color: drop.page.selectedCourierName.length > 0 ? Theme.colors.textColor : Theme.colors.lightText
        }
        AssetImage {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            asset: "assets/icons/arrow_down.png"
            tinted: true
            tint: "#FFD335"
        }
        TapHandler { onTapped: menu.open() }
        Popup {
            id: menu
            objectName: "courierMenu"
            y: drop.height
            // A list that has to flip or move up stops at the popup layer's top, below the message band.
            topMargin: Overlay.overlay ? Overlay.overlay.y : 0
            width: drop.width
            height: Math.min(196, list.contentHeight + 2 * padding)
            padding: 4
            background: Rectangle {
                radius: 8
                color: Theme.styles.popupMenuColor
                border.color: Theme.styles.dividerColor
            }
            contentItem: ListView {
                id: list
                clip: true
                model: drop.page.couriers
                delegate: ItemDelegate {
                    required property string modelData
                    required property int index
                    objectName: "courier_" + index
                    focusPolicy: Qt.NoFocus
                    width: ListView.view.width
                    height: 48
                    contentItem: StyledText {
                        text: parent.modelData
                        textStyle: Theme.text.titleMedium
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: null
                    onClicked: {
                        menu.close();
                        drop.page.chooseCourier(index);
                    }
                }
            }
        }
    }
}
