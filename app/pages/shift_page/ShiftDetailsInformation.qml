import QtQuick
import Quorvel

// One labelled value: the label light, the value in medium weight under it.
Column {
    property string label
    property string value
    spacing: 4
    StyledText {
        text: parent.label
        color: Theme.colors.lightColor
    }
    StyledText {
        text: parent.value
        textStyle: Theme.text.titleMedium
    }
}
