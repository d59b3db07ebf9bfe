import QtQuick
import QtQuick.Layouts
import Quorvel

// The sum of the notes and the sum of the coins, side by side. The two cards are built once and
// only their texts follow the sums: rebuilding them on every count change would pull items out
// of the row while the dialog's animated resize lays it out.
RowLayout {
    id: root
    property string banknotsCurrency
    property string coinsCurrency

    spacing: 12

    Repeater {
        model: 2
        Rectangle {
            required property int index
            Layout.fillWidth: true
            implicitHeight: 56
            radius: 12
            color: Theme.colors.cardBackground
            Column {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                StyledText {
                    text: index === 0 ? qsTr("cashdeskDialog.banknotes") : qsTr("cashdeskDialog.coins")
                    color: Theme.colors.lightColor
                }
                StyledText {
                    text: index === 0 ? root.banknotsCurrency : root.coinsCurrency
                    textStyle: Theme.text.titleMedium
                }
            }
        }
    }
}
