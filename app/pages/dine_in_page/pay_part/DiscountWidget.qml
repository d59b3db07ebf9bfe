import QtQuick
import QtQuick.Layouts
import Quorvel

// The discount row: label, field and the amount / percent switch.
RowLayout {
    id: root
    property alias store: discount.store
    readonly property alias model: discount
    spacing: 12

    DiscountModel { id: discount }
    Component.onCompleted: discount.start()

    StyledText { text: qsTr("orderInfo.discount"); textStyle: Theme.text.titleMedium }
    CustomTextField {
        id: field
        objectName: "discountField"
        Layout.fillWidth: true
        hint: qsTr("keywords.discount")
        inputFormatter: discount.inputRule
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        errorText: discount.errorText !== "" ? discount.errorText : undefined
        // The store's text wins over what the input rule assigned.
        Binding on text {
            value: discount.text
            restoreMode: Binding.RestoreNone
        }
        onChanged: text => discount.textEdited(text)
    }
    Row {
        objectName: "discountModeSwitch"
        Layout.alignment: Qt.AlignTop
        Repeater {
            model: [discount.currency, "%"]
            Rectangle {
                required property int index
                required property string modelData
                objectName: "discountSegment" + index
                width: 48
                height: 44
                radius: 6
                color: discount.segment === index ? Theme.colors.green : Theme.colors.lightBackground
                StyledText {
                    anchors.centerIn: parent
                    text: modelData
                    textStyle: Theme.text.titleMedium
                    color: discount.segment === index ? Theme.textOn(parent.color) : Theme.colors.textColor
                }
                TapHandler {
                    onTapped: {
                        discount.selectSegment(index)
                        // The field's input rule restores rejected input from what it remembers.
                        field.inputItem.remember()
                    }
                }
            }
        }
    }
}
