import QtQuick
import Quorvel

// A text in one of the theme's text styles. Plain text: callers show data from customers and
// platforms through it. The style is bound member by member, so a caller that sets one of them
// (font.weight, font.pixelSize) changes only that one and keeps the style's Roboto.
Text {
    property textStyle textStyle: Theme.text.bodyLarge

    font.family: textStyle.font.family
    font.pixelSize: textStyle.font.pixelSize
    font.weight: textStyle.font.weight
    font.letterSpacing: textStyle.font.letterSpacing
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    textFormat: Text.PlainText
}
