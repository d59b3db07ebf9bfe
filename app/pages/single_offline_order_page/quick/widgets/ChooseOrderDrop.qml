import QtQuick
import QtQuick.Layouts
import Quorvel

// The quick screen's order drop-down: its face names the order on screen ("choose" for the new
// one); its list holds the new-order entry, then the signed-in user's open quick orders other
// than the one shown. Disabled while the store is busy.
DropDownButton {
    id: root
    property QuickOrderPageState page: null
    readonly property QuickOrderState store: page ? page.store : null

    objectName: "chooseOrderDrop"
    // Staff find the order by its number: it shows whole.
    fitsFace: true
    enabled: store !== null && !store.loadingState.isLoading
    faceText: store === null || store.orderId === -1 ? qsTr("keywords.choose") : store.orderNumberText
    arrowAsset: "assets/icons/Arrow-Down-2-two-tone.png"
    arrowTinted: false
    itemHeight: 64
    items: store ? store.orderChoices : []
    keyOf: choice => choice.isNew ? "new" : String(choice.id)
    chooseAction: choice => root.page.chooseOrder(choice.isNew ? -1 : choice.id)
    itemView: Item {
        id: entry
        property var modelData
        readonly property bool isNew: modelData !== undefined && modelData.isNew

        Row {
            visible: entry.isNew
            anchors.centerIn: parent
            spacing: 8
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                asset: "assets/icons/add.png"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("keywords.newOrder")
                textStyle: Theme.text.titleMedium
            }
        }
        ColumnLayout {
            visible: !entry.isNew && entry.modelData !== undefined
            anchors.fill: parent
            spacing: 2
            StyledText {
                Layout.fillWidth: true
                text: entry.modelData ? entry.modelData.numberText : ""
                textStyle: Theme.text.titleMedium
                elide: Text.ElideRight
            }
            StyledText {
                Layout.fillWidth: true
                text: entry.modelData && entry.modelData.clientName.length > 0 ? entry.modelData.clientName
                                                                                : qsTr("orderInfo.noCustomer")
                textStyle: Theme.text.bodyMedium
                elide: Text.ElideRight
            }
        }
    }
}
