import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvel

// The paid view: one card per payment of the order.
ColumnLayout {
    id: root
    property alias store: payed.store
    spacing: 12

    PayedModel { id: payed }

    StyledText { text: qsTr("orderStatus.pay"); textStyle: Theme.text.titleLarge; font.weight: Font.Bold }
    ListView {
        objectName: "paidCards"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: contentHeight
        spacing: 10
        clip: true
        model: payed.cards
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "paidCard"
            width: ListView.view.width
            implicitHeight: 78
            radius: 10
            color: Theme.colors.cardBackground
            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 16
                Rectangle {
                    implicitWidth: 54
                    implicitHeight: 54
                    radius: 27
                    color: card.modelData.color
                    AssetImage {
                        objectName: "paidCardIcon"
                        anchors.fill: parent
                        asset: card.modelData.icon
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    StyledText { text: qsTr("orderInfo.paymentType"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
                    StyledText { objectName: "paidCardName"; text: card.modelData.name; textStyle: Theme.text.titleMedium }
                }
                // Of one width on every card, so the amounts stand in one column.
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: false
                    Layout.preferredWidth: 140
                    StyledText { text: qsTr("cashdesk.amount"); textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
                    StyledText { objectName: "paidCardAmount"; text: card.modelData.amountText; textStyle: Theme.text.titleMedium }
                }
            }
        }
    }
}
