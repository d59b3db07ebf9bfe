import QtQuick
import Quorvel

// A text in one of the theme's text styles. Plain text: callers show data from customers and
// platforms through it.
Text {
    property textStyle textStyle: Theme.text.bodyLarge

    font: textStyle.font
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    textFormat: Text.PlainText
}
