import QtQuick
import QtQuick.Layouts
import Quorvel

// One order line: quantity badge (outside editing), name, unit price or the order's status, and
// while the order is new or being edited the quantity button and the line total; under it the
// line's options with what each adds. The keypads only report; the host applies
// quantityAction(newQuantity) and priceAction(newPrice).
Item {
    id: root
    property bool isEditing: false
    // A row of ProductGroupsView (productId, quantity, name, unitPriceText, lineTotalText,
    // allowManualPrice, options).
    property var line: ({})
    property string orderStatus: "None"
    property var quantityAction: null
    property var priceAction: null
    // Asked before a keypad opens; false when the order's lines take no change (it says why).
    property var mayChange: () => true

    readonly property bool showsStatus: orderStatus !== "None" && !isEditing
    readonly property bool showsCount: orderStatus === "None" || isEditing

    readonly property var options: line.options || []
    implicitHeight: 44 + optionColumn.implicitHeight
    implicitWidth: 480

    component BorderButton: Rectangle {
        id: button
        property alias text: label.text
        readonly property real labelWidth: label.implicitWidth
        signal tapped()
        implicitHeight: 30
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.lightText
        Text {
            id: label
            objectName: "borderButtonLabel"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, button.width - 4)
            elide: Text.ElideRight
            color: Theme.colors.textColor
            font.family: Theme.buttonFont.family
            font.pixelSize: 12
            font.weight: Font.Medium
            textFormat: Text.PlainText
        }
        TapHandler { onTapped: button.tapped() }
    }

    Component {
        id: quantityModal
        ManualQuantityModal {}
    }
    Component {
        id: priceModal
        ManualPriceModal {}
    }

    function onCountTap() {
        if (!root.mayChange())
            return;
        UiUtils.open(quantityModal, root, {productName: line.name, quantity: line.quantity}, true, false)
            .then(value => {
                if (typeof value === "number" && root.quantityAction)
                    root.quantityAction(value);
            });
    }
    function onNewPriceTap() {
        if (!root.mayChange())
            return;
        UiUtils.open(priceModal, root, {productName: line.name}, true, false).then(value => {
            if (typeof value === "number" && root.priceAction)
                root.priceAction(value);
        });
    }

    RowLayout {
        id: lineRow
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        spacing: 8
        Rectangle {
            objectName: "disheQuantityBadge"
            visible: !root.isEditing
            Layout.preferredWidth: Math.max(24, badgeText.implicitWidth + 10)
            Layout.preferredHeight: 24
            Layout.rightMargin: 4
            radius: 6
            color: Theme.colors.lightBackground
            StyledText {
                id: badgeText
                anchors.centerIn: parent
                text: String(root.line.quantity)
                textStyle: Theme.text.bodyMedium
            }
        }
        StyledText {
            objectName: "disheName"
            Layout.fillWidth: true
            text: root.line.name || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: Theme.text.bodyLarge
        }
        Item {
            // A price fits 75; a status word may need more, taken from the name.
            Layout.preferredWidth: Math.max(75, root.line.allowManualPrice === true ? priceButton.labelWidth + 16
                                                                                    : priceText.implicitWidth + 8)
            Layout.preferredHeight: 30
            BorderButton {
                id: priceButton
                objectName: "dishePriceButton"
                visible: root.line.allowManualPrice === true
                anchors.fill: parent
                text: root.showsStatus ? DisplayRules.orderStatusTitle(root.orderStatus) : root.line.unitPriceText
                onTapped: root.onNewPriceTap()
            }
            StyledText {
                id: priceText
                objectName: "dishePriceText"
                visible: root.line.allowManualPrice !== true
                anchors.centerIn: parent
                text: root.showsStatus ? DisplayRules.orderStatusTitle(root.orderStatus) : root.line.unitPriceText
                textStyle: Theme.text.bodyMedium
            }
        }
        BorderButton {
            objectName: "disheQuantityButton"
            visible: root.showsCount
            Layout.preferredWidth: 40
            text: String(root.line.quantity)
            onTapped: root.onCountTap()
        }
        StyledText {
            objectName: "disheLineTotal"
            visible: root.showsCount
            Layout.preferredWidth: 110
            horizontalAlignment: Text.AlignRight
            text: root.line.lineTotalText || ""
            textStyle: Theme.text.bodyLarge
        }
        Rectangle {
            objectName: "disheCookingMark"
            visible: root.orderStatus === "InPreparation" && !root.isEditing
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 14
            color: Theme.colors.lightBackground
            AssetImage {
                anchors.centerIn: parent
                width: 20
                height: 20
                asset: "assets/icons/Time-Circle-two-tone.png"
            }
        }
    }
    Column {
        id: optionColumn
        objectName: "disheOptions"
        anchors.top: lineRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 32
        bottomPadding: root.options.length > 0 ? 6 : 0
        Repeater {
            model: root.options
            RowLayout {
                required property var modelData
                width: optionColumn.width
                height: 22
                spacing: 8
                StyledText {
                    objectName: "disheOptionText"
                    Layout.fillWidth: true
                    text: modelData.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.lightText
                    textStyle: Theme.text.bodyMedium
                }
                StyledText {
                    objectName: "disheOptionTotal"
                    text: modelData.totalText
                    color: Theme.colors.lightText
                    textStyle: Theme.text.bodyMedium
                }
            }
        }
    }
}
