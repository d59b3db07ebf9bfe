import QtQuick
import QtQuick.Layouts
import Quorvel

// Asked at Delivered of a delivery booked paid for less than it costs: the method the courier took
// the rest in (the delivery's own first). Closes with the method's id, or undefined on the way back.
Rectangle {
    id: root
    property var dialog: null
    property string question
    // [{id, name}]
    property var methods: []

    implicitWidth: 462
    implicitHeight: column.implicitHeight + 96
    radius: 24
    color: Theme.colors.background

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 48
        spacing: 16
        StyledText {
            objectName: "deliveredRestQuestion"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.question
            textStyle: Theme.text.headlineSmall
            font.weight: Font.Bold
        }
        Repeater {
            model: root.methods
            LoadingButton {
                required property var modelData
                objectName: "deliveredRestMethod"
                Layout.fillWidth: true
                text: modelData.name
                buttonColor: "GREEN"
                pressAction: () => root.dialog && root.dialog.finish(modelData.id)
            }
        }
        LoadingButton {
            objectName: "deliveredRestBack"
            Layout.fillWidth: true
            text: qsTr("keywords.cancel")
            buttonColor: "YELLOW"
            pressAction: () => root.dialog && root.dialog.finish(undefined)
        }
    }
}
