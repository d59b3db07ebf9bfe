import QtQuick
import QtQuick.Layouts
import Quorvel

// The sum of the notes and the sum of the coins, side by side.
RowLayout {
    id: root
    property string banknotsCurrency
    property string coinsCurrency

    spacing: 12

    Repeater {
        model: [
            { label: qsTr("cashdeskDialog.banknotes"), value: root.banknotsCurrency },
            { label: qsTr("cashdeskDialog.coins"), value: root.coinsCurrency }
        ]
        Rectangle {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: 56
            radius: 12
            color: Theme.colors.cardBackground
            Column {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                StyledText {
                    text: modelData.label
                    color: Theme.colors.lightColor
                }
                StyledText {
                    text: modelData.value
                    textStyle: Theme.text.titleMedium
                }
            }
        }
    }
}
