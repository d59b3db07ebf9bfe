import QtQuick
import QtQuick.Layouts
import Quorvel

// A product tile's status rows: one per channel of the branch, labelled by its channel, with
// the option chip beside it on the platform rows of a product sold as an option.
Column {
    id: root
    // The tile's model entry (roles of EditMenuProductModel).
    property var product
    property bool subscribedToBolt: false
    property bool subscribedToWolt: false
    property var channelStatusAction: null
    property var optionStatusAction: null

    // The chips fill their rows: a gap keeps two selectors apart.
    spacing: 4
    Repeater {
        model: EditMenuRules.statusChannels(root.subscribedToBolt, root.subscribedToWolt)
        RowLayout {
            id: statusRow
            required property string modelData
            readonly property string channel: modelData
            readonly property bool withOption: EditMenuRules.showsOptionChip(channel, root.product.hasOption)
            objectName: "statusRow_" + channel
            width: root.width
            spacing: 8
            StyledText {
                Layout.preferredWidth: 40
                text: statusRow.channel === "Pos" ? "POS" : statusRow.channel
                textStyle: Theme.text.bodySmall
                // The full text colour: this small a label in the faint one reads too light.
                color: Theme.colors.onBackground
            }
            ProductStatusWidget {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                channel: statusRow.channel
                status: ({ Pos: root.product.posStatus, Shop: root.product.shopStatus,
                           Bolt: root.product.boltStatus, Wolt: root.product.woltStatus })[statusRow.channel]
                selectAction: value => root.channelStatusAction(statusRow.channel, value)
            }
            OptionStatusDropdown {
                objectName: "optionStatus_" + statusRow.channel
                visible: statusRow.withOption
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                status: root.product.optionStatus
                selectAction: value => root.optionStatusAction(root.product.optionId, value)
            }
        }
    }
}
