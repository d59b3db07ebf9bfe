import QtQuick
import Quorvel

// One entry of the language drop-down: the flag and the language's English name.
Row {
    id: root
    property var language: ({})
    spacing: 12
    FlagImage {
        anchors.verticalCenter: parent.verticalCenter
        languageCode: root.language.languageCode || ""
    }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.language.name || ""
        textStyle: Theme.text.titleSmall
    }
}
