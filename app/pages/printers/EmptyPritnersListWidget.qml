import QtQuick
import QtQuick.Layouts
import Quorvel

// Covers the page while no printer is saved: a picture, what to do, and the add button.
Rectangle {
    id: root
    objectName: "emptyPrintersList"
    signal addPrinterRequested

    color: Theme.styles.scaffoldBackground

    // Keeps taps from reaching the page underneath.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        AssetImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 120
            Layout.preferredHeight: 120
            asset: "assets/icons/grey_printer.png"
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("printerPage.youHaveNoAddedYet")
            textStyle: Theme.text.headlineSmall
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("printerPage.connectPrinter")
            textStyle: Theme.text.bodyLarge
        }
        LoadingButton {
            id: addButton
            objectName: "emptyAddPrinterButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            buttonColor: "BLUE"
            text: qsTr("printerPage.addPrinter")
            pressAction: () => root.addPrinterRequested()
            child: Row {
                spacing: 8
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    asset: "assets/icons/Edit-Square-two-tone.png"
                    tinted: true
                    tint: addButton.labelColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("printerPage.addPrinter")
                    font: Theme.buttonFont
                    color: addButton.labelColor
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
