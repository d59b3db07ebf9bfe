import QtQuick
import QtQuick.Layouts
import Quorvel

// The titles over the list layout's rows, sharing the width as the rows' blocks do.
RowLayout {
    id: header
    objectName: "orderListHeader"
    spacing: 0
    readonly property real unit: Math.max(0, (width - 4 * 24) / 9)
    Title { objectName: "listTitle_orderInfo.name"; text: qsTr("orderInfo.name"); Layout.preferredWidth: header.unit * 2 }
    Item { Layout.preferredWidth: 24 }
    Title { objectName: "listTitle_orderInfo.id"; text: qsTr("orderInfo.id"); Layout.preferredWidth: header.unit * 2 }
    Item { Layout.preferredWidth: 24 }
    Title { objectName: "listTitle_orderInfo.order"; text: qsTr("orderInfo.order"); Layout.preferredWidth: header.unit * 3 }
    Item { Layout.preferredWidth: 24 }
    Title { objectName: "listTitle_orderInfo.status"; text: qsTr("orderInfo.status"); Layout.preferredWidth: header.unit * 1 }
    Title { objectName: "listTitle_orderInfo.toPay"; text: qsTr("orderInfo.toPay"); Layout.preferredWidth: header.unit; horizontalAlignment: Text.AlignHCenter }
    Item { Layout.preferredWidth: 24 }

    // Filling, so the header takes the page's width: a title held at its preferred width (the
    // unit, itself taken from that width) would hold the header at its gaps' width.
    component Title: StyledText {
        Layout.fillWidth: true
        elide: Text.ElideRight
        textStyle: Theme.text.bodySmall
        color: Theme.colors.lightText
    }
}
