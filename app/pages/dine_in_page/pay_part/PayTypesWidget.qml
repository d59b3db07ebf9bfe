import QtQuick
import QtQuick.Layouts
import Quorvel

// One payment block per fiscal key (highest first, "Other" last), then the discount row for
// offline orders. Showing the list afresh empties the store's set of blocks first.
ColumnLayout {
    id: root
    property PayTabModel tabModel
    spacing: 16

    Component.onCompleted: if (tabModel) tabModel.start()

    Repeater {
        id: blocks
        // Row by row: a block keeps its state while others come and go.
        model: root.tabModel ? root.tabModel.blocks : null
        PaymentTypesWidget {
            required property var fiscalKey
            objectName: "paymentBlock_" + fiscalKey
            Layout.fillWidth: true
            store: root.tabModel.store
            fiscalId: fiscalKey
            showHeading: root.tabModel.showHeadings
        }
    }
    Item { implicitHeight: 4 }
    DiscountWidget {
        objectName: "discountWidget"
        visible: root.tabModel && root.tabModel.showDiscount
        Layout.fillWidth: true
        store: root.tabModel ? root.tabModel.store : null
    }
}
