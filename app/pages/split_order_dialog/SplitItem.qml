import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// One part card of the split: client name and cooking time, the part's lines with their
// checkboxes, its total and the button that moves the lines ticked in other parts here. A part
// already on the server shows the done mark and takes neither ticks, lines, a name nor a time.
Rectangle {
    id: root
    required property SplitOrderItemState splitOrderItemState
    readonly property SplitOrderItemState part: splitOrderItemState
    signal move(int partId)

    objectName: part ? "splitItem" + part.partId : ""
    radius: 12
    color: Theme.colors.cardBackground
    border.width: 1
    border.color: Theme.colors.lightBackground1

    // The part goes before its card when the dialog closes.
    Loader {
        anchors.fill: parent
        anchors.margins: 16
        active: root.part !== null
        sourceComponent: card
    }

    Component {
        id: card
        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                CustomTextField {
                    objectName: "clientNameField"
                    Layout.fillWidth: true
                    hint: qsTr("splitOrderPage.typeName")
                    maxLength: 64
                    readOnly: !root.part.editableClientName || root.part.isLocked
                    Component.onCompleted: text = root.part.clientName
                    onChanged: text => root.part.onChangeClientName(text)
                }
                AssetImage {
                    objectName: "placedMark"
                    visible: root.part.isLocked
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    asset: "assets/icons/done_circle.png"
                }
            }
            // A row of its own: beside the name it would not fit a card of a third of the window.
            CookingTimeWidget {
                objectName: "cookingTime"
                visible: !root.part.isReadyMode
                enabled: !root.part.isLocked
                Layout.fillWidth: true
                minutes: root.part.minutes
                hours: root.part.hours
                onTapMinutes: step => root.part.onTapMinutes(step)
                onTapHours: step => root.part.onTapHours(step)
                onChangedMinutes: text => root.part.onChangedMinutes(text)
                onChangedHours: text => root.part.onChangedHours(text)
            }
            Divider {}

            RowLayout {
                Layout.fillWidth: true
                StyledText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 5
                    text: qsTr("keywords.item")
                    textStyle: Theme.text.bodyMedium
                }
                StyledText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("keywords.qty")
                    textStyle: Theme.text.bodyMedium
                }
                StyledText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("keywords.price")
                    textStyle: Theme.text.bodyMedium
                }
            }
            Divider {}

            ListView {
                objectName: "splitLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                visible: !root.part.isProductEmpty
                model: root.part.lines
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "splitLine" + modelData.index
                    width: ListView.view.width
                    height: 44
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.part.toggleLine(row.modelData.index)
                    }
                    RowLayout {
                        anchors.fill: parent
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 5
                            spacing: 4
                            CheckBox {
                                objectName: "lineCheck"
                                focusPolicy: Qt.NoFocus
                                checked: row.modelData.isSelected
                                enabled: !root.part.isLocked
                                onToggled: {
                                    const wanted = checked;
                                    checked = Qt.binding(() => row.modelData.isSelected);
                                    root.part.onSelectLine(row.modelData.index, wanted);
                                }
                            }
                            StyledText {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textStyle: Theme.text.bodyLarge
                            }
                        }
                        StyledText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            horizontalAlignment: Text.AlignHCenter
                            text: "x" + row.modelData.quantity
                            textStyle: Theme.text.bodyLarge
                        }
                        StyledText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            horizontalAlignment: Text.AlignRight
                            text: row.modelData.priceText
                            textStyle: Theme.text.bodyLarge
                        }
                    }
                    Divider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.part.isProductEmpty
            }

            // The part that carries the delivery fee says so: its total is more than its lines.
            RowLayout {
                Layout.fillWidth: true
                visible: root.part.deliveryFeeText !== ""
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("deliveryTab.deliveryFee")
                    textStyle: Theme.text.bodyMedium
                }
                StyledText {
                    objectName: "partDeliveryFee"
                    text: root.part.deliveryFeeText
                    textStyle: Theme.text.bodyMedium
                }
            }
            RowLayout {
                Layout.fillWidth: true
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("orderInfo.total")
                    textStyle: Theme.text.titleMedium
                }
                StyledText {
                    objectName: "partTotal"
                    text: root.part.totalPriceText
                    textStyle: Theme.text.titleMedium
                    font.weight: Font.Bold
                }
            }
            LoadingButton {
                objectName: "moveHereButton"
                Layout.fillWidth: true
                text: qsTr("splitOrderPage.moveHere")
                isDisabled: root.part.isLocked
                pressAction: () => root.move(root.part.partId)
            }
        }

    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.lightBackground1
    }
}
