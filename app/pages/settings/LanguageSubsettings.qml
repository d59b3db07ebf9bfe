import QtQuick
import Quorvel

// The four interface languages; only the radio of a row reacts.
Column {
    objectName: "languagePanel"
    spacing: 8

    SettingsHeading { text: qsTr(SettingsPageRules.sectionKey(0)) }
    Repeater {
        model: Translation.languages
        delegate: Item {
            required property var modelData
            width: 200
            height: 40
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                FlagImage {
                    anchors.verticalCenter: parent.verticalCenter
                    languageCode: modelData.languageCode
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("languages." + modelData.languageCode)
                    textStyle: Theme.text.titleSmall
                }
            }
            ThemedRadio {
                objectName: "languageRadio_" + modelData.languageCode
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: Translation.languageCode === modelData.languageCode
                onClicked: Translation.setLocale(modelData.languageCode, modelData.code)
            }
        }
    }
}
