import QtQuick
import QtQuick.Layouts
import Quorvel

// Stands in for an online-order side dialog that is not built yet: names the dialog and the
// order, and closes without a result.
Item {
    id: root
    objectName: "onlineOrderPlaceholderSheet"
    property var dialog: null
    property var order
    property string dialogName
    readonly property string orderText: OnlineOrderDialogs.orderLabel(order)

    Rectangle {
        anchors.right: parent.right
        width: Math.min(parent.width, 520)
        height: parent.height
        color: Theme.colors.background
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 32
            spacing: 16
            StyledText {
                objectName: "placeholderDialogName"
                text: root.dialogName
                textStyle: Theme.text.titleLarge
            }
            StyledText {
                objectName: "placeholderOrder"
                text: root.orderText
                textStyle: Theme.text.bodyLarge
            }
            Item { Layout.fillHeight: true }
            LoadingButton {
                objectName: "placeholderClose"
                Layout.fillWidth: true
                text: qsTr("keywords.close")
                buttonColor: "YELLOW"
                pressAction: () => root.dialog && root.dialog.finish(undefined)
            }
        }
    }
}
