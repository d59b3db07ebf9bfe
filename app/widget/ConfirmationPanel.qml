import QtQuick
import QtQuick.Layouts
import Quorvel

// The yes/no question shown before an order is cancelled, dropped or rejected: closes its dialog
// with false from the refusing button (left) and true from the accepting one (right). Accepting
// destroys something, so it is the red button; refusing is the way back, in the primary yellow.
Rectangle {
    id: root
    property var dialog: null
    property string question
    property string explanation
    property string refuseText
    property string acceptText
    property string refuseObjectName
    property string acceptObjectName
    property int buttonSpacing: 16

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
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            StyledText {
                objectName: "confirmationQuestion"
                Layout.fillWidth: true
                Layout.preferredWidth: 462 - 96
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1
                text: root.question
                textStyle: Theme.text.headlineSmall
                font.weight: Font.Bold
            }
            StyledText {
                objectName: "confirmationExplanation"
                Layout.fillWidth: true
                Layout.preferredWidth: 462 - 96
                visible: root.explanation.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.explanation
                textStyle: Theme.text.bodyLarge
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: root.buttonSpacing
            LoadingButton {
                objectName: root.refuseObjectName
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.refuseText
                buttonColor: "YELLOW"
                pressAction: () => root.dialog && root.dialog.finish(false)
            }
            LoadingButton {
                objectName: root.acceptObjectName
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.acceptText
                buttonColor: "RED"
                pressAction: () => root.dialog && root.dialog.finish(true)
            }
        }
    }
}
