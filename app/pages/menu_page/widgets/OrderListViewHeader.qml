import QtQuick
import Quorvel

// The titles over the list layout's rows, sharing the width as the rows' blocks do. Widths are
// set from the header's own width (given by its parent), never from the titles' text, so a long
// word is cut with an ellipsis instead of moving the columns.
Item {
    id: header
    objectName: "orderListHeader"
    implicitHeight: titles.implicitHeight
    readonly property real unit: Math.max(0, (width - 4 * 24) / 9)

    Row {
        id: titles
        width: header.width
        Title { objectName: "listTitle_orderInfo.name"; text: qsTr("orderInfo.name"); width: header.unit * 2 }
        Item { width: 24; height: 1 }
        Title { objectName: "listTitle_orderInfo.id"; text: qsTr("orderInfo.id"); width: header.unit * 2 }
        Item { width: 24; height: 1 }
        Title { objectName: "listTitle_orderInfo.order"; text: qsTr("orderInfo.order"); width: header.unit * 3 }
        Item { width: 24; height: 1 }
        Title { objectName: "listTitle_orderInfo.status"; text: qsTr("orderInfo.status"); width: header.unit }
        Title { objectName: "listTitle_orderInfo.toPay"; text: qsTr("orderInfo.toPay"); width: header.unit; horizontalAlignment: Text.AlignHCenter }
    }

    component Title: StyledText {
        elide: Text.ElideRight
        textStyle: Theme.text.bodySmall
        color: Theme.colors.lightText
    }
}
