import QtQuick
import QtQuick.Layouts
import Quorvel

// One payment block: the heading (with several blocks), the amount to pay and the change, and
// one row per offered payment method with its amount field.
ColumnLayout {
    id: root
    property alias store: block.store
    property alias fiscalId: block.fiscalId
    property bool showHeading: false
    readonly property alias model: block
    spacing: 10

    PaymentBlockModel { id: block }
    Component.onCompleted: block.start()

    // The heading, the amount to pay and the change share one line, wrapping when space runs out.
    Flow {
        Layout.fillWidth: true
        spacing: 12
        Row {
            visible: root.showHeading
            objectName: "blockHeading"
            spacing: 6
            StyledText { text: qsTr("Fiscal:"); textStyle: Theme.text.titleMedium }
            StyledText {
                objectName: "blockHeadingName"
                text: block.headingName
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
        }
        Row {
            spacing: 6
            StyledText { text: qsTr("orderInfo.amountToPay"); textStyle: Theme.text.titleMedium }
            StyledText {
                objectName: "amountToPay"
                text: block.amountToPayText
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
            }
        }
        Row {
            visible: block.changeText !== ""
            spacing: 6
            StyledText {
                text: qsTr("orderInfo.change").replace("{change}", "")
                textStyle: Theme.text.titleMedium
            }
            StyledText {
                objectName: "changeAmount"
                text: block.changeText
                textStyle: Theme.text.titleMedium
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
    }
    // The method rows side by side where the pane is wide, so two blocks fit without scrolling.
    GridLayout {
        Layout.fillWidth: true
        columns: root.width >= 640 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 8
        Repeater {
            model: block.fieldCount
            RowLayout {
                id: row
                required property int index
                // A row about to go may outlive its field for a moment.
                readonly property var modelData: block.fields[index]
                                                 || ({name: "", icon: "", color: "transparent", text: ""})
                // Equal columns: every row asks for the same width and grows with the grid.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 12
                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 24
                    color: row.modelData.color
                    Behavior on color { ColorAnimation { duration: 200 } }
                    AssetImage {
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        asset: row.modelData.icon
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Layout.preferredWidth: 110
                    StyledText { text: qsTr("orderInfo.paymentType"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
                    StyledText { text: row.modelData.name; textStyle: Theme.text.titleMedium }
                }
                PayFieldWidget {
                    objectName: "payField_" + row.modelData.name
                    Layout.fillWidth: true
                    field: row.modelData
                    onEdited: text => block.textEdited(row.index, text)
                    onFieldFocusChanged: focused => block.focusChanged(row.index, focused)
                }
            }
        }
    }
}
