import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The cash transactions, 20 a page; reaching the end loads the next page. A tapped row shows
// who booked it and its note.
ColumnLayout {
    id: root
    objectName: "transactionsList"
    property TransactionsPageState pageState

    spacing: 0

    TransactionListState {
        id: selection
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.rightMargin: 24
        spacing: 12
        Repeater {
            model: [qsTr("transactionPage.type"), qsTr("transactionPage.category"), qsTr("cashdesk.amount"),
                    qsTr("transactionPage.date")]
            StyledText {
                required property string modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData
                textStyle: Theme.text.titleSmall
                font.weight: Font.Medium
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.rightMargin: 24
        Layout.topMargin: 8
        height: 1
        color: Theme.colors.lightBackground1
    }
    Item { Layout.preferredHeight: 10 }

    ListView {
        id: list
        objectName: "transactionsListView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 10
        model: root.pageState.rows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        property real lastY: 0
        onContentYChanged: {
            const towardEnd = contentY > lastY;
            lastY = contentY;
            if (towardEnd && atYEnd)
                root.pageState.loadMore();
        }

        delegate: Rectangle {
            id: row
            required property int index
            required property string titleKey
            required property string platform
            required property string category
            required property string amount
            required property color amountColor
            required property string created
            required property string firstName
            required property string lastName
            required property string note
            readonly property bool selected: selection.selectedTransactionIndex === index

            objectName: "transactionRow_" + index
            width: list.width - 24
            height: line.implicitHeight + 24 + (selected ? details.implicitHeight + 12 : 0)
            Behavior on height { NumberAnimation { duration: 300 } }
            radius: 5
            clip: true
            color: Theme.colors.lightBackground

            Rectangle {
                visible: row.selected
                width: 3
                height: parent.height
                color: Theme.focusBorder
            }
            RowLayout {
                id: line
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                Row {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 10
                    StyledText {
                        text: qsTr(row.titleKey)
                        color: Theme.colors.lightColor
                    }
                    OrderPlatformLogo {
                        platform: row.platform
                        logoHeight: 20
                    }
                }
                StyledText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.category
                    color: Theme.colors.lightColor
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "amount"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.amount
                    color: {
                        // Read again when the theme changes.
                        Theme.colors;
                        return Theme.readable(row.amountColor);
                    }
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "created"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.created
                    color: Theme.colors.lightColor
                    // In a narrow sheet the time goes under the date instead of being cut.
                    wrapMode: Text.WordWrap
                }
            }
            RowLayout {
                id: details
                visible: row.selected
                x: 12
                y: line.y + line.height + 12
                width: parent.width - 24
                spacing: 12
                Column {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    StyledText { text: qsTr("shiftPage.name"); color: Theme.colors.lightColor1 }
                    StyledText { text: row.firstName }
                    StyledText { text: row.lastName }
                }
                Column {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.alignment: Qt.AlignTop
                    StyledText { text: qsTr("keywords.note"); color: Theme.colors.lightColor1 }
                    StyledText {
                        width: parent.width
                        text: row.note
                        wrapMode: Text.Wrap
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: selection.selectedTransactionIndex = row.index
            }
        }

        footer: Item {
            width: list.width - 24
            height: root.pageState.listLoading ? 68 : 0
            Rectangle {
                visible: root.pageState.listLoading
                y: 10
                width: parent.width
                height: 48
                radius: 5
                color: Theme.colors.lightBackground
                BusyIndicator {
                    objectName: "pageLoadingIndicator"
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    running: root.pageState.listLoading
                }
            }
        }
    }
}
