import QtQuick
import QtQuick.Layouts
import Quorvel

// A status chip's face: the bold word, the status and, when it opens, the arrow; all in the
// status colour (shaded as far as it takes to read) on that colour at 10 %.
Rectangle {
    id: root
    property string word
    property string status
    // The translation key of the status.
    property string statusKey
    property string arrow
    property bool showsArrow: true
    readonly property color statusColor: status === "Active" ? Theme.colors.green
                                       : status === "Inactive" ? Theme.colors.red : Theme.colors.onBackground
    // Small words drawn smoothed: their colour aims higher so that what is drawn reads at 4.5:1.
    readonly property color ink: Theme.readable(statusColor, color, Theme.smallTextContrast)

    implicitHeight: 22
    implicitWidth: row.implicitWidth + 16
    radius: 5
    color: Theme.withOpacity(root.statusColor, 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4
        StyledText {
            text: qsTr(root.word)
            textStyle: Theme.text.bodySmall
            color: root.ink
            font.weight: Font.Bold
        }
        StyledText {
            objectName: "statusChipText"
            Layout.fillWidth: true
            text: qsTr(root.statusKey)
            textStyle: Theme.text.bodySmall
            color: root.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AssetImage {
            objectName: "statusChipArrow"
            visible: root.showsArrow
            width: 14
            height: 14
            asset: root.arrow
            tinted: true
            tint: root.ink
        }
    }
}
