import QtQuick
import QtQuick.Layouts
import Quorvel

// The titles over the list layout's rows, sharing the width as the rows' blocks do.
RowLayout {
    id: header
    spacing: 0
    readonly property real unit: Math.max(0, (width - 4 * 24) / 9)
    Title { text: qsTr("orderInfo.name"); Layout.preferredWidth: header.unit * 2 }
    Item { Layout.preferredWidth: 24 }
    Title { text: qsTr("orderInfo.id"); Layout.preferredWidth: header.unit * 2 }
    Item { Layout.preferredWidth: 24 }
    Title { text: qsTr("orderInfo.order"); Layout.preferredWidth: header.unit * 3 }
    Item { Layout.preferredWidth: 24 }
    Title { text: qsTr("orderInfo.status"); Layout.preferredWidth: header.unit * 1 }
    Title { text: qsTr("orderInfo.toPay"); Layout.preferredWidth: header.unit; horizontalAlignment: Text.AlignHCenter }
    Item { Layout.preferredWidth: 24 }

    component Title: StyledText {
        Layout.maximumWidth: Layout.preferredWidth
        elide: Text.ElideRight
        textStyle: Theme.text.bodySmall
        color: Theme.colors.lightText
    }
}
