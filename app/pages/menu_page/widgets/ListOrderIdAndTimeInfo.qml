import QtQuick
import QtQuick.Layouts
import Quorvel

// Second block of a list row: id and daily number with the platform logo, then when the order
// was taken and when it is due. The "in"/"for" words and the dates are separate plain texts.
ColumnLayout {
    id: root
    required property OrderRowModel row
    readonly property color blockColor: row.isOnlineMode ? Theme.colors.lightBackground : Theme.colors.fieldBackground
    spacing: 6

    RowLayout {
        spacing: 12
        Box {
            StyledText {
                objectName: "rowNumberText"
                text: root.row.numberText
                textStyle: Theme.text.bodyMedium
            }
        }
        OrderPlatformLogo {
            visible: root.row.showsPlatformLogo
            platform: root.row.platformType
            logoHeight: 24
        }
    }
    RowLayout {
        spacing: 4
        Box {
            TimeText { word: qsTr("orderInfo.in"); date: root.row.createdText }
        }
        StyledText { text: "-"; textStyle: Theme.text.bodySmall; color: Theme.colors.lightText }
        Box {
            objectName: "rowDueBox"
            TimeText {
                word: qsTr(root.row.dueKey)
                date: root.row.deadlineText
            }
        }
    }

    component Box: Rectangle {
        default property alias content: inner.data
        implicitWidth: inner.implicitWidth + 12
        implicitHeight: inner.implicitHeight + 8
        radius: 5
        color: root.blockColor
        Row {
            id: inner
            anchors.centerIn: parent
        }
    }
    component TimeText: Row {
        property string word
        property string date
        spacing: 4
        StyledText { text: parent.word; textStyle: Theme.text.bodySmall; font.weight: Font.Medium; color: Theme.colors.textColor }
        StyledText {
            visible: text.length > 0
            text: parent.date
            textStyle: Theme.text.bodySmall
            font.weight: Font.Medium
            color: Theme.colors.lightText
        }
    }
}
