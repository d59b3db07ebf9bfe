import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The table of past orders: eight equal columns, a row per shown entry, an indicator row while
// the next page loads. Reaching the end while scrolling down asks for the next page (the store
// asks only when there is one, and once at a time); pulling the list down fetches the page the
// paging record points at. A tap on a row opens the entry's details sheet.
ColumnLayout {
    id: root
    property OrderHistoryState store
    readonly property real pullThreshold: 80

    objectName: "dataTableWidget"
    spacing: 0

    function openDetails(entryId) {
        return UiUtils.showCustomGeneralDialog(detailsSheet, root, false, { entryId: entryId });
    }
    Component {
        id: detailsSheet
        OrderInfoWidget {}
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 36
        spacing: 12
        Repeater {
            model: ["transactionPage.date", "shiftPage.number", "dataTable.customer", "transactionPage.type",
                    "dataTable.status", "dataTable.mode", "dataTable.total", "dataTable.employee"]
            StyledText {
                required property string modelData
                objectName: "historyHeader_" + modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr(modelData)
                textStyle: Theme.text.titleSmall
                font.weight: Font.Medium
                color: Theme.colors.lightColor
                elide: Text.ElideRight
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        implicitHeight: 1
        color: Theme.colors.lightBackground1
    }

    ListView {
        id: list
        objectName: "historyListView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        clip: true
        spacing: 8
        model: root.store.ordersHistoryFiltered
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        property real lastY: 0
        property bool pulled: false
        onContentYChanged: {
            const towardEnd = contentY > lastY;
            lastY = contentY;
            if (dragging && contentY < originY - root.pullThreshold)
                pulled = true;
            if (towardEnd && atYEnd && count > 0)
                root.store.loadNextPage();
        }
        onDraggingChanged: {
            if (!dragging && pulled) {
                pulled = false;
                root.store.refresh();
            }
        }

        header: Item {
            width: list.width
            height: root.store.refreshLoading.isLoading || list.pulled ? 48 : 0
            BusyIndicator {
                objectName: "refreshIndicator"
                anchors.centerIn: parent
                width: 28
                height: 28
                running: parent.height > 0
                visible: running
            }
        }

        delegate: Rectangle {
            id: row
            required property int index
            required property var entryId
            required property string dateText
            required property string numberText
            required property string customerText
            required property string type
            required property string typeIcon
            required property string typeTitleKey
            required property string status
            required property string platform
            required property string mode
            required property string modeIcon
            required property string modeTitleKey
            required property string totalText
            required property string employeeText

            objectName: "historyRow_" + index
            x: 24
            width: list.width - 48
            height: 64
            radius: 8
            color: Theme.colors.background

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 12
                StyledText {
                    objectName: "dateCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.dateText
                    textStyle: Theme.text.bodyMedium
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.1
                }
                StyledText {
                    objectName: "numberCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.numberText
                    textStyle: Theme.text.bodyMedium
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "customerCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.customerText
                    textStyle: Theme.text.bodyMedium
                    elide: Text.ElideRight
                }
                Row {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 8
                    clip: true
                    Rectangle {
                        width: 32
                        height: 32
                        radius: 16
                        anchors.verticalCenter: parent.verticalCenter
                        // Read again when the theme changes.
                        color: {
                            Theme.isDarkMode;
                            return DisplayRules.orderTypeColor(row.type);
                        }
                        AssetImage {
                            objectName: "typeIcon"
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            asset: row.typeIcon
                        }
                    }
                    StyledText {
                        objectName: "typeCell"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(row.typeTitleKey)
                        textStyle: Theme.text.bodyMedium
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: statusChip.height
                    Rectangle {
                        id: statusChip
                        // Read again when the theme changes.
                        readonly property color tint: {
                            Theme.isDarkMode;
                            return DisplayRules.orderStatusColor(row.status);
                        }
                        width: Math.min(parent.width, statusText.implicitWidth + 16)
                        height: statusText.height + 8
                        radius: 6
                        color: Theme.withOpacity(tint, 0.1)
                        StyledText {
                            id: statusText
                            objectName: "statusCell"
                            x: 8
                            y: 4
                            width: parent.width - 16
                            text: DisplayRules.orderStatusTitle(row.status)
                            textStyle: Theme.text.bodySmall
                            // Small words drawn smoothed fall short of their colour: a heavier stroke
                            // and a shade aimed above 4.5:1 keep them readable as drawn.
                            font.weight: Font.Medium
                            // Read again as the theme's colours change: the shade depends on the page behind.
                            color: {
                                Theme.colors;
                                return Theme.readable(statusChip.tint, statusChip.color, Theme.smallTextContrast);
                            }
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
                Row {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 8
                    clip: true
                    Rectangle {
                        width: 32
                        height: 32
                        radius: 16
                        anchors.verticalCenter: parent.verticalCenter
                        // Read again when the theme changes.
                        color: {
                            Theme.isDarkMode;
                            return DisplayRules.orderModeColor(row.mode);
                        }
                        AssetImage {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            asset: row.modeIcon
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        StyledText {
                            objectName: "platformCell"
                            visible: row.platform.length > 0
                            text: row.platform
                            textStyle: Theme.text.bodyMedium
                            font.weight: Font.Medium
                        }
                        StyledText {
                            objectName: "modeCell"
                            text: qsTr(row.modeTitleKey)
                            textStyle: Theme.text.bodySmall
                            color: Theme.colors.lightColor
                        }
                    }
                }
                StyledText {
                    objectName: "totalCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.totalText
                    textStyle: Theme.text.bodyMedium
                    font.weight: Font.Medium
                }
                StyledText {
                    objectName: "employeeCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: row.employeeText
                    textStyle: Theme.text.bodyMedium
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openDetails(row.entryId)
            }
        }

        footer: Item {
            width: list.width
            height: root.store.nextPageLoading.isLoading ? 72 : 0
            Rectangle {
                visible: root.store.nextPageLoading.isLoading
                x: 24
                y: 8
                width: parent.width - 48
                height: 56
                radius: 8
                color: Theme.colors.background
                BusyIndicator {
                    objectName: "nextPageIndicator"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    running: root.store.nextPageLoading.isLoading
                }
            }
        }
    }
}
