import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

// The dine-in receipt tab's left pane: the table and guest choosers, the edit button, the order's
// lines (read-only, or in courses while they are edited), and over the lower part the total, the
// client name, the kitchen note, the kitchen-print switch and the cook button. Every change that
// clears the payment entry first tells so through toastAction.
Item {
    id: root
    property DineinOrderState store: null
    // The page's toast action (message, type).
    property var toastAction: null

    DineinReceiptModel {
        id: receipt
        store: root.store
    }

    readonly property bool paid: receipt.isPaid

    function warn(message) {
        if (message.length > 0 && root.toastAction)
            root.toastAction(message, "WARNING");
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            DropDownButton {
                objectName: "tableDropDown"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !root.paid
                faceText: root.store ? root.store.selectedTableName : ""
                items: root.store ? root.store.tables : []
                textOf: table => table.name
                keyOf: table => table.id
                chooseAction: table => root.store.chooseTable(table.id)
            }
            DropDownButton {
                objectName: "guestsDropDown"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !root.paid
                faceText: root.store ? String(root.store.selectedGuestNumber) : ""
                items: root.store ? root.store.guestNumbers : []
                chooseAction: guests => root.store.chooseGuests(guests)
            }
        }

        TextLink {
            objectName: "editButton"
            visible: root.store !== null && root.store.showEditButton
            text: qsTr(root.store && root.store.isEditingProducts ? "keywords.cancel" : "keywords.edit")
            textStyle: Theme.text.titleMedium
            onTapped: root.store.onCancelEditing()
        }

        Item {
            objectName: "linesArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "noDishes"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -bottomPanel.height / 2
                visible: !receipt.hasLines
                spacing: 12
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    height: 160
                    asset: "assets/icons/empty_dish.png"
                }
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("newOrderPage.noDishesAdded")
                    textStyle: Theme.text.titleLarge
                }
            }

            Loader {
                id: lines
                objectName: "linesLoader"
                anchors.fill: parent
                active: receipt.hasLines
                sourceComponent: root.store && root.store.isEditingProducts ? editableLines : readOnlyLines
            }

            Item {
                id: bottomPanel
                objectName: "bottomPanel"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                // The lines fade out in a band above the divider, not across it: nothing that
                // passes under (the last add-course button) lies sharp on the divider.
                readonly property real fadeBand: 40
                height: Math.min(panel.implicitHeight + 16 + fadeBand, parent.height)

                // The lines passing under the panel, blurred (sigma 2).
                GaussianBlur {
                    anchors.fill: parent
                    visible: receipt.hasLines
                    source: ShaderEffectSource {
                        sourceItem: lines
                        sourceRect: Qt.rect(0, lines.height - bottomPanel.height, bottomPanel.width, bottomPanel.height)
                        live: true
                    }
                    deviation: 2
                    radius: 6
                    samples: 13
                }
                // A plain gradient, drawn by every renderer (the software one draws no shader
                // effects): the lines never show sharp through the totals.
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.withOpacity(Theme.colors.background, 0) }
                        GradientStop {
                            position: bottomPanel.height > 0 ? bottomPanel.fadeBand / bottomPanel.height : 0
                            color: Theme.withOpacity(Theme.colors.background, 0.9)
                        }
                        GradientStop { position: 1; color: Theme.withOpacity(Theme.colors.background, 0.9) }
                    }
                }
                // The panel takes the taps that would reach the lines below; the fade band leaves
                // them to the lines it still shows.
                MouseArea {
                    anchors.fill: parent
                    anchors.topMargin: bottomPanel.fadeBand
                }

                Flickable {
                    anchors.fill: parent
                    anchors.topMargin: bottomPanel.fadeBand
                    contentHeight: panel.implicitHeight + 16
                    clip: true
                    interactive: contentHeight > height
                    ColumnLayout {
                        id: panel
                        width: parent.width
                        y: 8
                        spacing: 10
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.styles.dividerColor
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            StyledText {
                                text: qsTr("orderInfo.totalAmount")
                                textStyle: Theme.text.titleLarge
                                Layout.fillWidth: true
                            }
                            StyledText {
                                objectName: "totalText"
                                text: receipt.totalText
                                textStyle: Theme.text.titleLarge
                                font.weight: Font.Bold
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            AssetImage {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 12
                                width: 28
                                height: 28
                                asset: "assets/icons/client.png"
                                tinted: true
                                tint: Theme.colors.textColor
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                CustomerNameField {
                                    objectName: "clientName"
                                    Layout.fillWidth: true
                                    name: receipt.clientName
                                    firstKey: root.store ? root.store.orderId : -1
                                    fieldEnabled: root.store !== null && root.store.canSetClientName
                                    readOnly: root.paid
                                    onEdited: text => root.store.setClientName(text)
                                }
                                NoteField {
                                    objectName: "kitchenNote"
                                    Layout.fillWidth: true
                                    maxLines: 5
                                    note: receipt.note
                                    fieldEnabled: !root.paid
                                    onChanged: text => root.store.setNote(text)
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            PrintReceiptWidget {
                                objectName: "kitchenPrintSwitch"
                                Layout.fillWidth: true
                                label: qsTr("newOrderPage.printKitchen")
                                value: receipt.kitchenPrint
                                onToggled: value => root.store.onChangedKitchenPrint(value)
                            }
                            CookButton {
                                Layout.preferredWidth: 180
                                store: root.store
                                isEditingProducts: root.store ? root.store.isEditingProducts : false
                                isCookPressed: root.store ? root.store.isCookPressed : false
                                busy: root.store ? root.store.loadingState.isLoading : false
                                cookAction: () => receipt.cook()
                            }
                        }
                    }
                }
            }
        }
    }

    // Room after the last course so that it scrolls clear of the bottom panel.
    readonly property real freeBand: Math.min(200, (Window.window ? Window.window.height : 720) * 0.4 - 120)

    Component {
        id: readOnlyLines
        GroupedProductsList {
            objectName: "groupedLines"
            bottomMargin: bottomPanel.height + root.freeBand
            isEditing: false
            products: receipt.lines
            orderStatus: root.store ? root.store.orderStatus : "None"
            mayChange: () => !root.store || root.store.mayChangeLines()
            onDishCountChange: (delta, lineIndex, groupIndex) =>
                root.warn(receipt.changeQuantity(delta, lineIndex, groupIndex))
            onUpdateProductPrice: (lineIndex, groupIndex, price) =>
                root.warn(receipt.changePrice(lineIndex, groupIndex, price))
        }
    }
    Component {
        id: editableLines
        ReorderableProductsList {
            objectName: "editableLines"
            bottomMargin: bottomPanel.height + root.freeBand
            isEditing: true
            orderProductsState: root.store ? root.store.orderProductsState : null
            orderStatus: root.store ? root.store.orderStatus : "None"
            mayChange: () => !root.store || root.store.mayChangeLines()
            onDishCountChange: (delta, lineIndex, groupIndex) =>
                root.warn(receipt.changeQuantity(delta, lineIndex, groupIndex))
            onUpdateProductPrice: (lineIndex, groupIndex, price) =>
                root.warn(receipt.changePrice(lineIndex, groupIndex, price))
            onAddGroup: lineIndex => root.store.addGroup(lineIndex)
            onDeleteGroup: root.store.deleteGroup()
        }
    }
}
