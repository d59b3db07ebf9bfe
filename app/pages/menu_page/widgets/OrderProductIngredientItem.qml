import QtQuick
import QtQuick.Layouts
import Quorvel

// One row of the products tab: the count (highlighted from 2 up) and the name, over a divider.
// row: { name, count, highlighted }.
// A plain item holds the column: a list drops its rows while its tab is hidden, and a layout deleted
// hidden has its children tell it of their visibility while it is torn down (a crash in Qt 6.4's
// layouts); an item's teardown does not reach a layout being destroyed.
Item {
    id: root
    objectName: "productIngredientRow"
    property var row: ({})
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            spacing: 8
            Rectangle {
                objectName: "countBadge"
                Layout.preferredWidth: Math.max(26, countText.implicitWidth + 12)
                Layout.preferredHeight: 22
                radius: 11
                color: root.row.highlighted ? Theme.colors.primary : "transparent"
                StyledText {
                    id: countText
                    anchors.centerIn: parent
                    text: String(root.row.count)
                    textStyle: Theme.text.labelLarge
                    color: root.row.highlighted ? "#212735" : Theme.colors.onBackground
                }
            }
            StyledText {
                Layout.fillWidth: true
                text: root.row.name
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                textStyle: Theme.text.bodyMedium
                font.weight: Font.Medium
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.lightBackground1 }
    }
}
