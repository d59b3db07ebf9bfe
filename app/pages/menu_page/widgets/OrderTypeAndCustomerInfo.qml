import QtQuick
import QtQuick.Layouts
import Quorvel

// First block of a list row: the type badge in its cooking ring, the time left, the customer
// with phone and online/offline mark, and the daily number.
RowLayout {
    id: root
    required property OrderRowModel row
    readonly property color blockColor: row.isOnlineMode ? Theme.colors.lightBackground : Theme.colors.fieldBackground
    spacing: 12

    ColumnLayout {
        Layout.alignment: Qt.AlignVCenter
        spacing: 2
        CircularPercentProgress {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            percent: root.row.progress
            isVisible: root.row.showRing
            progressColor: Theme.colors.red
            backgroundColor: root.blockColor
            Rectangle {
                width: 40
                height: 40
                radius: 20
                // Read again when the stored theme changes: the disc and its icon turn together.
                color: {
                    Theme.isDarkMode;
                    return DisplayRules.orderTypeColor(root.row.orderType);
                }
                AssetImage {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    asset: root.row.typeIcon
                }
            }
        }
        StyledText {
            objectName: "rowTimeText"
            Layout.alignment: Qt.AlignHCenter
            visible: text.length > 0
            text: root.row.timeText
            textStyle: Theme.text.labelLarge
            font.weight: Font.Bold
            color: root.row.timeIsLate ? Theme.colors.red : Theme.colors.onBackground
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 2
        StyledText {
            objectName: "rowCustomerName"
            Layout.fillWidth: true
            text: root.row.customerName
            elide: Text.ElideRight
            textStyle: Theme.text.titleSmall
        }
        StyledText {
            Layout.fillWidth: true
            text: root.row.phoneNumber
            elide: Text.ElideRight
            textStyle: Theme.text.bodySmall
            color: Theme.colors.lightText
        }
        Row {
            spacing: 4
            readonly property color markColor: root.row.isOnlineMode ? Theme.colors.green : Theme.colors.lightColor
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: parent.markColor
            }
            StyledText {
                text: root.row.isOnlineMode ? qsTr("orderType.online") : qsTr("orderType.offlineMode")
                textStyle: Theme.text.bodySmall
                color: parent.markColor
            }
        }
    }
    StyledText {
        Layout.alignment: Qt.AlignVCenter
        text: root.row.dailyNumber
        textStyle: Theme.text.headlineSmall
        font.weight: Font.Bold
    }
}
