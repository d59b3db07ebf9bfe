import QtQuick
import QtQuick.Layouts
import Quorvel

// The split dialog's title and its place button ("Ready" in ready mode).
RowLayout {
    id: root
    property bool isLoading: false
    property bool isEnabled: false
    property bool isReadyMode: false
    signal tap

    spacing: 16

    StyledText {
        Layout.fillWidth: true
        text: qsTr("splitOrderPage.splitOrder")
        textStyle: Theme.text.headlineSmall
        font.weight: Font.Bold
    }
    LoadingButton {
        objectName: "placeSplitButton"
        Layout.preferredWidth: 200
        text: qsTr(root.isReadyMode ? "keywords.ready" : "splitOrderPage.split")
        isLoading: root.isLoading
        isDisabled: !root.isEnabled
        pressAction: () => root.tap()
    }
}
