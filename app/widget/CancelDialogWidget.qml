import QtQuick
import QtQuick.Layouts
import Quorvel

// Asked before an order is cancelled or an unsaved order is left: closes with true on "yes"
// and false on "no".
Rectangle {
    id: root
    property var dialog: null

    implicitWidth: Math.min(462, column.implicitWidth + 96)
    implicitHeight: column.implicitHeight + 96
    radius: 24
    color: Theme.colors.background

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 48
        spacing: 24
        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/assets/icons/question.png"
        }
        StyledText {
            Layout.fillWidth: true
            Layout.preferredWidth: 462 - 96
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            text: qsTr("orderInfo.areYouSureCancel")
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            LoadingButton {
                objectName: "cancelDialogNo"
                Layout.fillWidth: true
                text: qsTr("keywords.no")
                buttonColor: "RED"
                pressAction: () => root.dialog && root.dialog.finish(false)
            }
            LoadingButton {
                objectName: "cancelDialogYes"
                Layout.fillWidth: true
                text: qsTr("keywords.yes")
                pressAction: () => root.dialog && root.dialog.finish(true)
            }
        }
    }
}
