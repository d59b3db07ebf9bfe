import QtQuick
import Quorvel

// The heading that opens every settings panel.
StyledText {
    textStyle: Theme.text.headlineSmall
    bottomPadding: 16
}
