import QtQuick
import QtQuick.Layouts
import Quorvel

// Asked before a board card rejects its order: closes with true on "yes, reject", false on
// "no"; a tap outside closes it with no value.
Rectangle {
    id: root
    objectName: "rejectOrderDialog"
    property var dialog: null

    implicitWidth: 462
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
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            text: qsTr("orderInfo.areYouSureReject")
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            LoadingButton {
                objectName: "rejectDialogNo"
                Layout.fillWidth: true
                text: qsTr("newOrderPage.noProceed")
                buttonColor: "YELLOW"
                pressAction: () => root.dialog && root.dialog.finish(false)
            }
            LoadingButton {
                objectName: "rejectDialogYes"
                Layout.fillWidth: true
                text: qsTr("orderInfo.yesReject")
                buttonColor: "RED"
                pressAction: () => root.dialog && root.dialog.finish(true)
            }
        }
    }
}
